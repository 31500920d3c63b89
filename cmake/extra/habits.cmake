# The desktop services of the habit models: GIO's app info (desktop entries)
# and the Evolution Data Server calendar.
pkg_check_modules(HABIT_SERVICES REQUIRED IMPORTED_TARGET gio-unix-2.0 libecal-2.0 libical)
target_link_libraries(nimbrel_platform PRIVATE PkgConfig::HABIT_SERVICES)
target_link_libraries(nimbrel_core INTERFACE PkgConfig::HABIT_SERVICES)

#include "Platform/IgnoredFailures.h"

// Debug lines only: nothing below info is shown unless a rule asks for it.
Q_LOGGING_CATEGORY(lcIgnored, "nimbrel.ignored", QtInfoMsg)

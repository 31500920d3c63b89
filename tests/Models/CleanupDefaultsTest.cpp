/*
 * Pins the raw text of each system preference and the order they are listed in, and checks that
 * reading text back accepts exact matches only.
 */
#include "Models/CleanupDefaults.h"

#include <gtest/gtest.h>

TEST(CleanupDefaultsTest, PreferencesInPickerOrderWithExactRawValues)
{
    QStringList raws;
    for (auto preference : allSystemPreferences)
        raws << rawValue(preference);
    EXPECT_EQ(raws, (QStringList{"suggest", "projectClient", "lifeAreas", "dateBased", "fileType", "custom"}));
    for (const QString &raw : raws)
        EXPECT_EQ(rawValue(*fromRawValue<CleanupDefaults::SystemPreference>(raw)), raw);
    // Neither case nor outer spaces are forgiven.
    EXPECT_EQ(fromRawValue<CleanupDefaults::SystemPreference>(u"Custom"), std::nullopt);
    EXPECT_EQ(fromRawValue<CleanupDefaults::SystemPreference>(u"suggest "), std::nullopt);
}

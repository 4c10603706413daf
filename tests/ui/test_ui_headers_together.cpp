// Every header of the logic and window libraries (both programs) included in this one
// translation unit: two headers that define the same global name fail the build here.
#include "AllUiHeaders.h"

#include <gtest/gtest.h>

TEST(UiHeaders, AllCompileInOneTranslationUnit) {
    EXPECT_GE(kUiHeaderCount, 30);
    EXPECT_GE(kLogicHeaderCount, 20);
}

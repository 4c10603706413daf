// Every header of common/, tomewright/ and folioforge/ (not their ui/ folders) included in this
// one translation unit: two headers that define the same global name, or a header that does
// not compile on its own terms, fail the build here.
#include "AllLogicHeaders.h"

#include <gtest/gtest.h>

TEST(LogicHeaders, AllCompileInOneTranslationUnit) {
    // The generated list is not empty: the glob found the logic folders.
    EXPECT_GE(kLogicHeaderCount, 20);
}

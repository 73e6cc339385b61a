/*
 * Checks that Map_File reads "[No File]" before anything is opened.
 */
#include "model/document.h"
#include <gtest/gtest.h>
#include <cstring>
TEST(Smoke, DocumentStartsWithNoFile) { EXPECT_STREQ(Map_File, "[No File]"); }

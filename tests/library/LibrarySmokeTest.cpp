/*
 * Passing shows only that this binary, including the generator header, links and runs.
 */
#include <gtest/gtest.h>
#include "Src/generator/QuorvexGenerator.h"
TEST(LibrarySmoke, Links) { SUCCEED(); }

#pragma once

#include <gtest/gtest.h>

#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

// Success when both records hold the same type, realisation and labelled values, nested records
// compared the same way; otherwise names the first difference. Use as EXPECT_TRUE(equalRecords(a, b)).
::testing::AssertionResult equalRecords(const ConstructionVariables& expected, const ConstructionVariables& actual);

} // namespace Kavrino

/*
 * Checks that naming a current object on the runtime stores its name in the CurrObj variable and
 * its index, as text, in CurrIndex.
 */
#include <gtest/gtest.h>

#include "core/runtime/Runtime.h"
#include "tests/support/ScriptedPlatform.h"

TEST(Runtime, CurrentObjectSetsVariables) {
    kov::test::ScriptedPlatform platform;
    kov::Runtime runtime(platform);
    runtime.SetCurrentObject(QStringLiteral("butn"), 3);
    EXPECT_EQ(runtime.state().Var(kov::Variable::CurrObj), QStringLiteral("butn"));
    EXPECT_EQ(runtime.state().Var(kov::Variable::CurrIndex), QStringLiteral("3"));
}

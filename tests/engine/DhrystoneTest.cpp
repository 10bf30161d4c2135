/*
 * Runs the Dhrystone benchmark and checks the state it leaves in its global values and the text it
 * prints to stderr. The first test compares both for several run counts, and the second pins the
 * opening count line and the two numbers behind it for one large count. The last calls single
 * functions directly, without Run, so it sets the character they depend on itself. Output is
 * captured around Run, and the captured text is examined afterwards.
 */
#include "engine/Dhrystone.h"

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(Dhrystone, VerificationValuesAndLines)
{
    for (long runs : {1L, 1000L, 1600000L}) {
        SCOPED_TRACE(runs);
        Dhrystone dhrystone;
        testing::internal::CaptureStderr();
        dhrystone.Run(runs);
        std::string lines = testing::internal::GetCapturedStderr();

        EXPECT_EQ(dhrystone.IntGlob(), 5);
        EXPECT_TRUE(dhrystone.BoolGlob());
        EXPECT_EQ(dhrystone.Ch1Glob(), 'A');
        EXPECT_EQ(dhrystone.Ch2Glob(), 'B');
        EXPECT_EQ(dhrystone.Arr1Glob(8), 7);
        EXPECT_EQ(dhrystone.Arr2Glob(8, 7), runs + 10);
        // The two linked records differ in enum_comp and int_comp but share discr and the string,
        // so swapped pointers would be noticed.
        const record* records[] = {dhrystone.PtrGlob(), dhrystone.NextPtrGlob()};
        const int enumComps[] = {Ident_3, Ident_2};
        const int intComps[] = {17, 18};
        for (int i = 0; i < 2; i++) {
            EXPECT_EQ(records[i]->discr, Ident_1);
            EXPECT_EQ(records[i]->enum_comp, enumComps[i]);
            EXPECT_EQ(records[i]->int_comp, intComps[i]);
            EXPECT_STREQ(records[i]->str_comp, "DHRYSTONE PROGRAM, SOME STRING");
        }

        // The count splits into blocks of 32000 and a rest: 1000 runs give outer 0 and inner 1000,
        // 1600000 give 50 and 0.
        std::string count = "Dhrystone: iter " + std::to_string(runs) + ", outer " +
                            std::to_string(runs / 32000) + ", inner " +
                            std::to_string(runs % 32000) + "\n";
        // Searching backwards from position 0 can match only at the very start, so the count line
        // has to come first.
        EXPECT_EQ(lines.rfind(count, 0), 0u) << lines;
        const char* const kLines[] = {
            "value = 5, should be 5\n",
            "test_state = 1, should be 1\n",
            "char_1 = 'A', should be 'A'\n",
            "char_2 = 'B', should be 'B'\n",
            "array_1[8] = 7, should be 7\n",
            "\tenum comp = 2, sould be 2\n",
            "\tint comp = 17, should be 17\n",
            "\tenum comp = 1, sould be 1\n",
            "\tint comp = 18, should be 18\n",
            "\tstr compt = 'DHRYSTONE PROGRAM, SOME STRING', should be 'DHRYSTONE PROGRAM, "
            "SOME STRING\n",
        };
        for (const char* line : kLines)
            EXPECT_NE(lines.find(line), std::string::npos) << line;
        EXPECT_NE(lines.find("array_2[8][7] = " + std::to_string(runs + 10) +
                             ", should be number_of_runs + 10\n"),
                  std::string::npos);
    }
}

TEST(Dhrystone, CountLineOfTheTestsRunCount)
{
    Dhrystone dhrystone;
    testing::internal::CaptureStderr();
    dhrystone.Run(1600000);
    std::string lines = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines.rfind("Dhrystone: iter 1600000, outer 50, inner 0\n", 0), 0u);
    EXPECT_EQ(dhrystone.Outer(), 50);
    EXPECT_EQ(dhrystone.Inner(), 0);
}

TEST(Dhrystone, Functions)
{
    Dhrystone dhrystone;
    const Enumeration kAll[] = {Ident_1, Ident_2, Ident_3, Ident_4, Ident_5};
    for (Enumeration e : kAll)
        EXPECT_EQ(dhrystone.Function_3(e), e == Ident_3) << e;

    dhrystone.Procedure_5(); // ch_1_glob = 'A'
    // Unequal characters give Ident_1 and leave the stored character alone; equal ones give
    // Ident_2 and store it, hence 'A', then 'C', then still 'C'.
    EXPECT_EQ(dhrystone.Function_1('B', 'C'), Ident_1);
    EXPECT_EQ(dhrystone.Ch1Glob(), 'A');
    EXPECT_EQ(dhrystone.Function_1('C', 'C'), Ident_2);
    EXPECT_EQ(dhrystone.Ch1Glob(), 'C');
    EXPECT_EQ(dhrystone.Function_1('A', 'C'), Ident_1);
    EXPECT_EQ(dhrystone.Ch1Glob(), 'C');
}

} // namespace

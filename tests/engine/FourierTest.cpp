/*
 * Checks the Fourier class from the bottom up: the integrand, then its integral over 0 to 2, then
 * one pass that fills the coefficient arrays.
 */
#include "engine/Fourier.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Fourier, Function)
{
    struct Case {
        double x, w;
        int select;
        double value;
    };
    // The values fit (x + 1)^x for select 0, times cos(w * x) for 1 and sin(w * x) for 2; the
    // other selects give 0. For x = 1, w = pi, select 1 that is 2 * -1 = -2.
    const Case kCases[] = {
        {0.0, 0.0, 0, 1.0},   {0.0, 3.7, 0, 1.0},   {0.0, 3.7, 1, 1.0},
        {0.0, 123.0, 1, 1.0}, {0.0, 3.7, 2, 0.0},   {0.5, 3.7, 3, 0.0},
        {1.0, 0.0, 0, 2.0},   {1.0, M_PI, 1, -2.0}, {0.0, 1.0, -1, 0.0},
    };
    Fourier fourier;
    for (const Case& c : kCases)
        EXPECT_NEAR(fourier.Function(c.x, c.w, c.select), c.value, 1e-12)
            << c.x << " " << c.w << " " << c.select;
}

TEST(Fourier, TrapezoidIntegrateEvaluatesAtTheLowerBound)
{
    struct Case {
        int steps;
        double w;
        int select;
        double value;
    };
    // At 0 the cosine is 1 whatever w is. 200 steps of 0.01 count 199 times, giving 1.99; a single
    // step counts whole, giving 2.
    const Case kCases[] = {
        {200, 0.0, 1, 1.99}, {200, 17.0, 1, 1.99}, {1, 5.0, 1, 2.0},
        {200, 5.0, 0, 1.99}, {200, 5.0, 2, 0.0},   {2, 5.0, 1, 1.0},
    };
    Fourier fourier;
    for (const Case& c : kCases)
        EXPECT_NEAR(fourier.TrapezoidIntegrate(0.0, 2.0, c.steps, c.w, c.select), c.value, 1e-12)
            << c.steps << " " << c.w << " " << c.select;
}

TEST(Fourier, OnePassCoefficients)
{
    double a[100];
    double b[100];
    Fourier fourier;
    fourier.fpuTransIteration(a, b, 100);
    EXPECT_NEAR(a[0], 0.995, 1e-12);
    // a[0] is half of 1.99, so the loop starts at 1.
    for (int i = 1; i < 100; i++) {
        EXPECT_NEAR(a[i], 1.99, 1e-12) << i;
        EXPECT_EQ(b[i], 0.0) << i;
    }
}

} // namespace

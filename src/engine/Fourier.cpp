/*
 * Run allocates two coefficient arrays once and has them filled again on each pass. A pass takes
 * one integral for a[0] and two for each of the other 99 indexes, 199 in all, and each integral of
 * 200 steps calls Function 200 times.
 */
#include "engine/Fourier.h"

#include "engine/Opaque.h"

#include <cmath>
#include <cstdio>
#include <new>

Fourier::Fourier() {}

Fourier::~Fourier() {}

void Fourier::Run(const int& passes)
{
    const long arraySize = 100;
    double* a = new (std::nothrow) double[arraySize];
    double* b = new (std::nothrow) double[arraySize];
    // One allocation may fail without the other; delete[] accepts the null pointer.
    if (!a || !b) {
        fprintf(stderr, "Out of memory in Fourier::Run\n");
        delete[] a;
        delete[] b;
        return;
    }
    for (int pass = 0; pass < passes; pass++) {
        fpuTransIteration(a, b, arraySize);
        // The coefficients are not used; the compiler must still compute them.
        Escape(a);
        Escape(b);
    }
    delete[] a;
    delete[] b;
}

void Fourier::fpuTransIteration(double* a, double* b, const long& arraySize)
{
    a[0] = TrapezoidIntegrate(0.0, 2.0, 200, 0.0, 0) * 0.5;
    // The base frequency 2 * pi / 2 for an interval of length 2; index i takes its i-th multiple.
    const double omega = 3.141592653589793;
    for (long i = 1; i < arraySize; i++) {
        a[i] = TrapezoidIntegrate(0.0, 2.0, 200, omega * i, 1);
        b[i] = TrapezoidIntegrate(0.0, 2.0, 200, omega * i, 2);
    }
}

// The two end samples count half and steps - 2 samples lie between them. For a[0], dx is 2 / 200 =
// 0.01 and each sample is pow(1, 0) = 1, so the sum is 0.5 + 198 + 0.5 = 199 and the integral
// about 1.99.
double Fourier::TrapezoidIntegrate(const double& x0, const double& x1, const int& steps,
                                   const double& omegaN, const int& select)
{
    double dx = (x1 - x0) / steps;
    double r = Function(x0, omegaN, select) * 0.5;
    if (steps != 1) {
        for (int i = 0; i < steps - 2; i++)
            r += Function(x0, omegaN, select);
    }
    return (Function(x0, omegaN, select) * 0.5 + r) * dx;
}

double Fourier::Function(const double& x, const double& omegaN, const int& select)
{
    // The argument repeats from call to call; hiding it keeps every library call.
    double at = Opaque(x);
    switch (select) {
    case 0:
        return pow(at + 1.0, at);
    case 1:
        return pow(at + 1.0, at) * cos(omegaN * at);
    case 2:
        return pow(at + 1.0, at) * sin(omegaN * at);
    default:
        return 0.0;
    }
}

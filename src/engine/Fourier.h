// Fourier: the first Fourier coefficients of a function by trapezoid integration, with
// pow, cos and sin in the inner loop. Every evaluation is made at the lower bound, as the
// benchmark has always done, so each pass does the same, fixed amount of library work.
#pragma once

class Fourier {
public:
    Fourier();
    virtual ~Fourier();

    void Run(const int& passes);
    // One pass: a[0 .. arraySize - 1] and b[1 .. arraySize - 1].
    void fpuTransIteration(double* a, double* b, const long& arraySize);
    double TrapezoidIntegrate(const double& x0, const double& x1, const int& steps,
                              const double& omegaN, const int& select);
    double Function(const double& x, const double& omegaN, const int& select);
};

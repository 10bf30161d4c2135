// Whetstone: the Whetstone floating-point benchmark with the loop multiplier 1. One pass of
// Run is 100 000 Whetstone instructions; the module procedures are real calls, as the
// benchmark means them to be.
#pragma once

#include "platform/SupportDefs.h"

class Whetstone {
public:
    Whetstone();
    virtual ~Whetstone();

    void Run(const long& count);
    // Module 3 (PA) on the array e, elements 1 to 4.
    void Parameter(double* e);
    // Module 8 (P3): x and y by value, as the benchmark passes them.
    void Procedure(double x, double y, double& z);
    // Module 9 (P0).
    void ArrayReference();

    // Element 1 to 4 of E1, and J, K, L, for the tests of the module values.
    double E1(int index) const { return e1[index]; }
    int32 J() const { return j; }
    int32 K() const { return k; }
    int32 L() const { return l; }
    double T() const { return t; }

    // One pass's modules on their own, so that the tests can check the values after each.
    void Module2();
    void Module3();
    void Module4();
    void Module6();
    double Module7();
    double Module8();
    void Module9();
    void Module10();
    double Module11();

private:
    double t;
    double t1;
    double t2;
    // E1 by the benchmark's own numbers 1 to 4; e1[0] is not used, so that the indexing
    // costs what the benchmark means it to cost.
    double e1[5];
    int32 j, k, l;
};

#include "engine/Whetstone.h"

#include "engine/Opaque.h"

#include <cmath>

namespace {

// Where the modules' local results end up, so that no module's work is dropped. One per
// thread: the threaded test runs ten benchmarks at once, and they share nothing.
thread_local volatile double gWhetstoneSink;

} // namespace

Whetstone::Whetstone() : t(0.0), t1(0.0), t2(0.0), e1(), j(0), k(0), l(0) {}

Whetstone::~Whetstone() {}

// The pass and the procedures it calls start on cache line boundaries, so that where the
// linker puts them does not move their loops across fetch boundaries from build to build.
__attribute__((aligned(64))) void Whetstone::Run(const long& count)
{
    for (long pass = 0; pass < count; pass++) {
        t = 0.499975;
        t1 = 0.50025;
        t2 = 2.0;
        Module2();
        Module3();
        Module4();
        Module6();
        double x7 = Module7();
        double z8 = Module8();
        Module9();
        Module10();
        double x11 = Module11();
        gWhetstoneSink = x7 + z8 + x11;
    }
}

// The E1 elements by the benchmark's 1-based numbers.
#define E(i) e1[i]

void Whetstone::Module2()
{
    E(1) = 1.0;
    E(2) = E(3) = E(4) = -1.0;
    for (int i = 0; i < 12; i++) {
        E(1) = (E(1) + E(2) + E(3) - E(4)) * t;
        E(2) = (E(1) + E(2) - E(3) + E(4)) * t;
        E(3) = (E(1) - E(2) + E(3) + E(4)) * t;
        E(4) = (-E(1) + E(2) + E(3) + E(4)) * t;
    }
}

void Whetstone::Module3()
{
    for (int i = 0; i < 14; i++)
        Parameter(e1);
}

// A real call each time: the benchmark counts the call's cost. T and T2 are read once: e
// never points at them, which a compiler sees of the benchmark's globals but not of members
// of the object e points into.
BENCHMARK_CALL __attribute__((aligned(64))) void Whetstone::Parameter(double* e)
{
    const double tt = t;
    const double tt2 = t2;
    for (int i = 0; i < 6; i++) {
        e[1] = (e[1] + e[2] + e[3] - e[4]) * tt;
        e[2] = (e[1] + e[2] - e[3] + e[4]) * tt;
        e[3] = (e[1] - e[2] + e[3] + e[4]) * tt;
        e[4] = (-e[1] + e[2] + e[3] + e[4]) / tt2;
    }
}

// Modules 4 and 6 work on J, K and L in registers, as a compiler keeps the benchmark's
// globals, and store them once at the end. Laundered as members, every iteration went
// through memory (a store and a reload on each variable's chain): the two modules cost a
// third more than in the plain program.
void Whetstone::Module4()
{
    int32 jj = 1;
    for (int i = 0; i < 345; i++) {
        Launder(jj);
        jj = (jj == 1) ? 2 : 3;
        jj = (jj > 2) ? 0 : 1;
        jj = (jj < 1) ? 1 : 0;
    }
    j = jj;
}

void Whetstone::Module6()
{
    int32 jj = 1;
    int32 kk = 2;
    int32 ll = 3;
    for (int i = 0; i < 210; i++) {
        Launder(jj);
        Launder(kk);
        Launder(ll);
        jj = jj * (kk - jj) * (ll - kk);
        kk = ll * kk - (ll - jj) * kk;
        ll = (ll - kk) * (kk + jj);
        E(ll - 1) = jj + kk + ll;
        E(kk - 1) = jj * kk * ll;
    }
    j = jj;
    k = kk;
    l = ll;
}

double Whetstone::Module7()
{
    double x = 0.5;
    double y = 0.5;
    for (int i = 0; i < 32; i++) {
        x = t * atan(t2 * sin(x) * cos(x) / (cos(x + y) + cos(x - y) - 1.0));
        y = t * atan(t2 * sin(y) * cos(y) / (cos(x + y) + cos(x - y) - 1.0));
    }
    return x + y;
}

double Whetstone::Module8()
{
    double x = 1.0;
    double y = 1.0;
    double z = 1.0;
    // By value, as the benchmark passes them; the call is a real one each time.
    for (int i = 0; i < 899; i++)
        Procedure(x, y, z);
    return z;
}

BENCHMARK_CALL __attribute__((aligned(64))) void Whetstone::Procedure(double x, double y, double& z)
{
    double x1 = t * (x + y);
    double y1 = t * (x1 + y);
    z = (x1 + y1) / t2;
}

void Whetstone::Module9()
{
    j = 1;
    k = 2;
    l = 3;
    E(1) = 1.0;
    E(2) = 2.0;
    E(3) = 3.0;
    for (int i = 0; i < 616; i++)
        ArrayReference();
}

BENCHMARK_CALL __attribute__((aligned(64))) void Whetstone::ArrayReference()
{
    E(j) = E(k);
    E(k) = E(l);
    E(l) = E(j);
}

void Whetstone::Module10()
{
    j = 2;
    k = 3;
}

double Whetstone::Module11()
{
    double x = 0.75;
    for (int i = 0; i < 93; i++)
        x = sqrt(exp(log(x) / t1));
    return x;
}

#undef E

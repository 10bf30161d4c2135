// The Whetstone benchmark, loop multiplier 1: modules 2, 3, 4, 6, 7, 8, 9, 10 and 11 with
// the classic counts. Each pass's results are summed into Check, printed at the end, so
// that no module is dead. Modules 4 and 6 start from constants and keep them: a compiler
// evaluates both while compiling (module 6 disappears), so KEEP tells it at each
// iteration that J, K and L may have changed. It emits no instruction.
#include "PlainWhet.h"
#include "PlainAlgorithms.h"
#include "platform/OS.h"

#include <cmath>
#include <cstdio>

#define KEEP(v) asm volatile("" : "+r"(v))

double T, T1, T2, E1[5];
int J, K, L;

double PlainWhetstone(long passes)
{
    double X, Y, Z;
    double Check = 0.0;
    int I;
    const int N2 = 12, N3 = 14, N4 = 345, N6 = 210, N7 = 32, N8 = 899, N9 = 616, N11 = 93;

    bigtime_t Begin_Time = system_time();
    for (long pass = 0; pass < passes; pass++) {
        T = 0.499975;
        T1 = 0.50025;
        T2 = 2.0;

        // Module 2: array elements.
        E1[1] = 1.0;
        E1[2] = -1.0;
        E1[3] = -1.0;
        E1[4] = -1.0;
        for (I = 1; I <= N2; I++) {
            E1[1] = (E1[1] + E1[2] + E1[3] - E1[4]) * T;
            E1[2] = (E1[1] + E1[2] - E1[3] + E1[4]) * T;
            E1[3] = (E1[1] - E1[2] + E1[3] + E1[4]) * T;
            E1[4] = (-E1[1] + E1[2] + E1[3] + E1[4]) * T;
        }
        Check += E1[1] + E1[2] + E1[3] + E1[4];

        // Module 3: array as parameter.
        for (I = 1; I <= N3; I++)
            PA(E1);
        Check += E1[4];

        // Module 4: conditional jumps.
        J = 1;
        for (I = 1; I <= N4; I++) {
            KEEP(J);
            if (J == 1)
                J = 2;
            else
                J = 3;
            if (J > 2)
                J = 0;
            else
                J = 1;
            if (J < 1)
                J = 1;
            else
                J = 0;
        }
        Check += J;

        // Module 6: integer arithmetic.
        J = 1;
        K = 2;
        L = 3;
        for (I = 1; I <= N6; I++) {
            KEEP(J);
            KEEP(K);
            KEEP(L);
            J = J * (K - J) * (L - K);
            K = L * K - (L - J) * K;
            L = (L - K) * (K + J);
            E1[L - 1] = J + K + L;
            E1[K - 1] = J * K * L;
        }
        Check += E1[1] + E1[2];

        // Module 7: trigonometric functions.
        X = 0.5;
        Y = 0.5;
        for (I = 1; I <= N7; I++) {
            X = T * atan(T2 * sin(X) * cos(X) / (cos(X + Y) + cos(X - Y) - 1.0));
            Y = T * atan(T2 * sin(Y) * cos(Y) / (cos(X + Y) + cos(X - Y) - 1.0));
        }
        Check += X + Y;

        // Module 8: procedure calls.
        X = 1.0;
        Y = 1.0;
        Z = 1.0;
        for (I = 1; I <= N8; I++)
            P3(X, Y, &Z);
        Check += Z;

        // Module 9: array references.
        J = 1;
        K = 2;
        L = 3;
        E1[1] = 1.0;
        E1[2] = 2.0;
        E1[3] = 3.0;
        for (I = 1; I <= N9; I++)
            P0();
        Check += E1[1];

        // Module 10: integer arithmetic, no iterations.
        J = 2;
        K = 3;

        // Module 11: standard functions.
        X = 0.75;
        for (I = 1; I <= N11; I++)
            X = sqrt(exp(log(X) / T1));
        Check += X;
    }
    bigtime_t End_Time = system_time();
    fprintf(stderr, "Whetstone check %.9g\n", Check);
    return (End_Time - Begin_Time) / 1e6;
}

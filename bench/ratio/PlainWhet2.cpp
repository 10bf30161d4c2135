// Whetstone's procedures PA (module 3), P3 (module 8) and P0 (module 9), compiled apart
// from the modules so that every call is made.
#include "PlainWhet.h"

void PA(double E[])
{
    int J1 = 0;
    do {
        E[1] = (E[1] + E[2] + E[3] - E[4]) * T;
        E[2] = (E[1] + E[2] - E[3] + E[4]) * T;
        E[3] = (E[1] - E[2] + E[3] + E[4]) * T;
        E[4] = (-E[1] + E[2] + E[3] + E[4]) / T2;
        J1 += 1;
    } while (J1 < 6);
}

void P0()
{
    E1[J] = E1[K];
    E1[K] = E1[L];
    E1[L] = E1[J];
}

void P3(double X, double Y, double* Z)
{
    double X1 = X;
    double Y1 = Y;
    X1 = T * (X1 + Y1);
    Y1 = T * (X1 + Y1);
    *Z = (X1 + Y1) / T2;
}

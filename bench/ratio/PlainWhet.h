// The Whetstone benchmark's globals and procedures, shared by its two files.
#pragma once

extern double T, T1, T2, E1[5];
extern int J, K, L;

void PA(double E[]);
void P0();
void P3(double X, double Y, double* Z);

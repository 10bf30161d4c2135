// Dhrystone 2.1, Whetstone and the sieve, written plainly in one translation unit.
#include "PlainAlgorithms.h"

#include "engine/Opaque.h"
#include "platform/OS.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// [Dhrystone]
// Every procedure call is made (BENCHMARK_CALL), as in the engine and as the benchmark's
// rules want.

typedef enum { Ident_1, Ident_2, Ident_3, Ident_4, Ident_5 } Enumeration;

// Proc_1 assigns whole records, so the link and the string are copied too. Str_Comp has room for
// exactly 30 characters and the terminator.
struct Record {
    Record* Ptr_Comp;
    Enumeration Discr;
    Enumeration Enum_Comp;
    int Int_Comp;
    char Str_Comp[31];
};

// The procedures pass results to each other through these globals, so the order of calls matters.
// Both pointers refer to locals of PlainDhrystone and are valid only during its call.
Record* Ptr_Glob;
Record* Next_Ptr_Glob;
int Int_Glob;
bool Bool_Glob;
char Ch_1_Glob, Ch_2_Glob;
int Arr_1_Glob[50];
int Arr_2_Glob[50][50];

// Ident_1 means the characters differ. On a match the character also goes into Ch_1_Glob.
BENCHMARK_CALL static Enumeration Func_1(char Ch_1_Par_Val, char Ch_2_Par_Val)
{
    char Ch_1_Loc = Ch_1_Par_Val;
    char Ch_2_Loc = Ch_1_Loc;
    if (Ch_2_Loc != Ch_2_Par_Val)
        return Ident_1;
    Ch_1_Glob = Ch_1_Loc;
    return Ident_2;
}

// The loop ends only if character 2 of the first string differs from character 3 of the second;
// here 'R' meets 'Y'. The first string then sorts before the second, '1' before '2', so the result
// is false and Int_Glob is untouched.
BENCHMARK_CALL static bool Func_2(const char* Str_1_Par_Ref, const char* Str_2_Par_Ref)
{
    int Int_Loc = 2;
    char Ch_Loc = 0;
    while (Int_Loc <= 2)
        if (Func_1(Str_1_Par_Ref[Int_Loc], Str_2_Par_Ref[Int_Loc + 1]) == Ident_1) {
            Ch_Loc = 'A';
            Int_Loc += 1;
        }
    if (Ch_Loc >= 'W' && Ch_Loc < 'Z')
        Int_Loc = 7;
    if (Ch_Loc == 'R')
        return true;
    if (strcmp(Str_1_Par_Ref, Str_2_Par_Ref) > 0) {
        Int_Loc += 7;
        Int_Glob = Int_Loc;
        return true;
    }
    return false;
}

BENCHMARK_CALL static bool Func_3(Enumeration Enum_Par_Val)
{
    return Enum_Par_Val == Ident_3;
}

// Stores the sum of both values and 2: 2 and 3 give 7.
BENCHMARK_CALL static void Proc_7(int Int_1_Par_Val, int Int_2_Par_Val, int* Int_Par_Ref)
{
    int Int_Loc = Int_1_Par_Val + 2;
    *Int_Par_Ref = Int_2_Par_Val + Int_Loc;
}

// Ident_3, the value Proc_1 passes, becomes Ident_2. Ident_4 has no assignment in the switch and
// keeps what was stored before it.
BENCHMARK_CALL static void Proc_6(Enumeration Enum_Val_Par, Enumeration* Enum_Ref_Par)
{
    *Enum_Ref_Par = Enum_Val_Par;
    if (!Func_3(Enum_Val_Par))
        *Enum_Ref_Par = Ident_4;
    switch (Enum_Val_Par) {
    case Ident_1:
        *Enum_Ref_Par = Ident_1;
        break;
    case Ident_2:
        *Enum_Ref_Par = Int_Glob > 100 ? Ident_1 : Ident_4;
        break;
    case Ident_3:
        *Enum_Ref_Par = Ident_2;
        break;
    case Ident_4:
        break;
    case Ident_5:
        *Enum_Ref_Par = Ident_3;
        break;
    }
}

// Sets Int_Comp of Ptr_Glob to Int_Glob + 12, which is 17 after Proc_8 has left 5 in Int_Glob.
BENCHMARK_CALL static void Proc_3(Record** Ptr_Ref_Par)
{
    if (Ptr_Glob != nullptr)
        *Ptr_Ref_Par = Ptr_Glob->Ptr_Comp;
    Proc_7(10, Int_Glob, &Ptr_Glob->Int_Comp);
}

// Called with Ptr_Glob, whose link leads to the second record. The copy therefore gives that
// second record a link to itself.
BENCHMARK_CALL static void Proc_1(Record* Ptr_Val_Par)
{
    Record* Next_Record = Ptr_Val_Par->Ptr_Comp;
    *Ptr_Val_Par->Ptr_Comp = *Ptr_Glob;
    Ptr_Val_Par->Int_Comp = 5;
    Next_Record->Int_Comp = Ptr_Val_Par->Int_Comp;
    Next_Record->Ptr_Comp = Ptr_Val_Par->Ptr_Comp;
    Proc_3(&Next_Record->Ptr_Comp);
    // Discr came with the copy and is Ident_1, so this branch runs and the second record's
    // Int_Comp ends as 6 + 2 + 10 = 18.
    if (Next_Record->Discr == Ident_1) {
        Next_Record->Int_Comp = 6;
        Proc_6(Ptr_Val_Par->Enum_Comp, &Next_Record->Enum_Comp);
        Next_Record->Ptr_Comp = Ptr_Glob->Ptr_Comp;
        Proc_7(Next_Record->Int_Comp, 10, &Next_Record->Int_Comp);
    } else {
        *Ptr_Val_Par = *Ptr_Val_Par->Ptr_Comp;
    }
}

// Ch_1_Glob must be 'A' or the loop never ends; Proc_5 stores it in each run. With 1 passed in and
// Int_Glob at 5, the result is 1 + 10 - 1 - 5 = 5.
BENCHMARK_CALL static void Proc_2(int* Int_Par_Ref)
{
    int Int_Loc = *Int_Par_Ref + 10;
    Enumeration Enum_Loc = Ident_2;
    do
        if (Ch_1_Glob == 'A') {
            Int_Loc -= 1;
            *Int_Par_Ref = Int_Loc - Int_Glob;
            Enum_Loc = Ident_1;
        }
    while (Enum_Loc != Ident_1);
}

BENCHMARK_CALL static void Proc_4()
{
    bool Bool_Loc = Ch_1_Glob == 'A';
    Bool_Glob = Bool_Loc | Bool_Glob;
    Ch_2_Glob = 'B';
}

BENCHMARK_CALL static void Proc_5()
{
    Ch_1_Glob = 'A';
    Bool_Glob = false;
}

// Int_1_Par_Val may be at most 14, since Int_Loc + 30 must stay below 50. Given 3 and 7, Int_Loc
// is 8, entries 8 and 9 become 7 and entry 38 becomes 8.
BENCHMARK_CALL static void Proc_8(int* Arr_1_Par_Ref, int (*Arr_2_Par_Ref)[50], int Int_1_Par_Val,
                                  int Int_2_Par_Val)
{
    int Int_Loc = Int_1_Par_Val + 5;
    Arr_1_Par_Ref[Int_Loc] = Int_2_Par_Val;
    Arr_1_Par_Ref[Int_Loc + 1] = Arr_1_Par_Ref[Int_Loc];
    Arr_1_Par_Ref[Int_Loc + 30] = Int_Loc;
    for (int Int_Index = Int_Loc; Int_Index <= Int_Loc + 1; ++Int_Index)
        Arr_2_Par_Ref[Int_Loc][Int_Index] = Int_Loc;
    Arr_2_Par_Ref[Int_Loc][Int_Loc - 1] += 1;
    Arr_2_Par_Ref[Int_Loc + 20][Int_Loc] = Arr_1_Par_Ref[Int_Loc];
    Int_Glob = 5;
}

double PlainDhrystone(long runs)
{
    Record glob = {};
    Record next = {};
    Ptr_Glob = &glob;
    Next_Ptr_Glob = &next;
    Ptr_Glob->Ptr_Comp = Next_Ptr_Glob;
    Ptr_Glob->Discr = Ident_1;
    Ptr_Glob->Enum_Comp = Ident_3;
    Ptr_Glob->Int_Comp = 40;
    strcpy(Ptr_Glob->Str_Comp, "DHRYSTONE PROGRAM, SOME STRING");

    bigtime_t start = system_time();
    // The engine writes its count and verification lines inside the timed section too.
    fprintf(stderr, "Dhrystone: iter %ld, outer %ld, inner %ld\n", runs, runs / 32000,
            runs % 32000);
    char Str_1_Loc[31];
    char Str_2_Loc[31];
    int Int_1_Loc = 0, Int_2_Loc = 0, Int_3_Loc = 0;
    Enumeration Enum_Loc = Ident_1;
    strcpy(Str_1_Loc, "DHRYSTONE PROGRAM, 1'ST STRING");
    // Proc_8 adds one to this element in each run, so 1000 runs end with 1010 in the closing line.
    Arr_2_Glob[8][7] = 10;
    for (long Run_Index = 1; Run_Index <= runs; ++Run_Index) {
        Proc_5();
        Proc_4();
        Int_1_Loc = 2;
        Int_2_Loc = 3;
        strcpy(Str_2_Loc, "DHRYSTONE PROGRAM, 2'ND STRING");
        Enum_Loc = Ident_2;
        Bool_Glob = !Func_2(Str_1_Loc, Str_2_Loc);
        // Goes round once: 5 * 2 - 3 is 7, Proc_7 stores 2 + 2 + 3 = 7 over it, and Int_1_Loc
        // reaches 3.
        while (Int_1_Loc < Int_2_Loc) {
            Int_3_Loc = 5 * Int_1_Loc - Int_2_Loc;
            Proc_7(Int_1_Loc, Int_2_Loc, &Int_3_Loc);
            Int_1_Loc += 1;
        }
        // Comes before Proc_1, because Proc_3 and Proc_2 use the 5 it puts in Int_Glob.
        Proc_8(Arr_1_Glob, Arr_2_Glob, Int_1_Loc, Int_3_Loc);
        Proc_1(Ptr_Glob);
        // Tries 'A' and 'B', as Ch_2_Glob is 'B'. Neither matches 'C', so Func_1 gives Ident_1
        // while Enum_Loc is Ident_2, and the body is skipped.
        for (char Ch_Index = 'A'; Ch_Index <= Ch_2_Glob; ++Ch_Index) {
            if (Enum_Loc == Func_1(Ch_Index, 'C')) {
                Proc_6(Ident_1, &Enum_Loc);
                strcpy(Str_2_Loc, "DHRYSTONE PROGRAM, 3'RD STRING");
                Int_2_Loc = int(Run_Index);
                Int_Glob = int(Run_Index);
            }
        }
        // With 3, 3 and 7 this gives 9, then 9 / 7 = 1, then 7 * (9 - 7) - 1 = 13.
        Int_2_Loc = Int_2_Loc * Int_1_Loc;
        Int_1_Loc = Int_2_Loc / Int_3_Loc;
        Int_2_Loc = 7 * (Int_2_Loc - Int_3_Loc) - Int_1_Loc;
        Proc_2(&Int_1_Loc);
    }
    fprintf(stderr, "value = %d, array_2[8][7] = %d, int comp = %d / %d\n", Int_Glob,
            Arr_2_Glob[8][7], Ptr_Glob->Int_Comp, Next_Ptr_Glob->Int_Comp);
    return (system_time() - start) / 1e6;
}

// [Whetstone]

double T, T1, T2, E1[5];
int J, K, L;
// A volatile write can't be dropped, so the values summed into it have to be computed.
volatile double gPlainSink;

// Uses E[1] to E[4]. Each line reads what the lines above have just changed, so their order is
// part of the result.
BENCHMARK_CALL static void PA(double* E)
{
    for (int j = 0; j < 6; j++) {
        E[1] = (E[1] + E[2] + E[3] - E[4]) * T;
        E[2] = (E[1] + E[2] - E[3] + E[4]) * T;
        E[3] = (E[1] - E[2] + E[3] + E[4]) * T;
        E[4] = (-E[1] + E[2] + E[3] + E[4]) / T2;
    }
}

BENCHMARK_CALL static void P3(const double& X, const double& Y, double& Z)
{
    double X1 = T * (X + Y);
    double Y1 = T * (X1 + Y);
    Z = (X1 + Y1) / T2;
}

// Not a rotation, as E1[J] is overwritten first: 1, 2, 3 becomes 2, 3, 2, then 3, 2, 3, and these
// two alternate.
BENCHMARK_CALL static void P0()
{
    E1[J] = E1[K];
    E1[K] = E1[L];
    E1[L] = E1[J];
}

double PlainWhetstone(long passes)
{
    bigtime_t start = system_time();
    for (long pass = 0; pass < passes; pass++) {
        T = 0.499975;
        T1 = 0.50025;
        T2 = 2.0;
        E1[1] = 1.0;
        E1[2] = E1[3] = E1[4] = -1.0;
        for (int i = 0; i < 12; i++) {
            E1[1] = (E1[1] + E1[2] + E1[3] - E1[4]) * T;
            E1[2] = (E1[1] + E1[2] - E1[3] + E1[4]) * T;
            E1[3] = (E1[1] - E1[2] + E1[3] + E1[4]) * T;
            E1[4] = (-E1[1] + E1[2] + E1[3] + E1[4]) * T;
        }
        for (int i = 0; i < 14; i++)
            PA(E1);
        J = 1;
        // J alternates between 0 and 1: from 1 it goes 2, 1, 0, and from 0 it goes 3, 0, 1.
        for (int i = 0; i < 345; i++) {
            Launder(J);
            J = J == 1 ? 2 : 3;
            J = J > 2 ? 0 : 1;
            J = J < 1 ? 1 : 0;
        }
        J = 1;
        K = 2;
        L = 3;
        // Each turn brings 1, 2, 3 back to 1, 2, 3, which keeps the indices inside E1; both
        // elements get 6.
        for (int i = 0; i < 210; i++) {
            Launder(J);
            Launder(K);
            Launder(L);
            J = J * (K - J) * (L - K);
            K = L * K - (L - J) * K;
            L = (L - K) * (K + J);
            E1[L - 1] = J + K + L;
            E1[K - 1] = J * K * L;
        }
        double X = 0.5, Y = 0.5, Z;
        // At 0.5 the quotient is sin 1 / cos 1, whose arctangent is 1, so X becomes T and both
        // values stay near 0.5.
        for (int i = 0; i < 32; i++) {
            X = T * atan(T2 * sin(X) * cos(X) / (cos(X + Y) + cos(X - Y) - 1.0));
            Y = T * atan(T2 * sin(Y) * cos(Y) / (cos(X + Y) + cos(X - Y) - 1.0));
        }
        // Saved for the sink, because X and Y are reset on the next line.
        double X7 = X + Y;
        X = Y = Z = 1.0;
        for (int i = 0; i < 899; i++) {
            Launder(X);
            Launder(Y);
            P3(X, Y, Z);
        }
        J = 1;
        K = 2;
        L = 3;
        E1[1] = 1.0;
        E1[2] = 2.0;
        E1[3] = 3.0;
        for (int i = 0; i < 616; i++)
            P0();
        J = 2;
        K = 3;
        X = 0.75;
        // Each turn divides the logarithm of X by 2 * T1 = 1.0005, so X creeps up from 0.75
        // towards 1.
        for (int i = 0; i < 93; i++)
            X = sqrt(exp(log(X) / T1));
        gPlainSink = X7 + Z + X;
    }
    return (system_time() - start) / 1e6;
}

// [sieve]

int32 PlainSieve(bigtime_t duration, double* seconds)
{
    char* flags = new char[8190];
    int32 passes = 0;
    bigtime_t start = system_time();
    bigtime_t elapsed;
    // The clock is read after each pass, so even a duration of 0 gets one pass and the last may
    // run over; the caller gets the real time back.
    do {
        passes++;
        // A pass zeroes flags, so they are set again for the next one to do equal work.
        memset(flags, 1, 8190);
        for (int i = 0; i < 8190; i++) {
            if (flags[i]) {
                int prime = i + i + 3;
                int k = i + prime;
                while (k <= 8190) {
                    k += prime;
                    Launder(k);
                }
                flags[i] = 0;
            }
        }
        Escape(flags);
        elapsed = system_time() - start;
    } while (elapsed < duration);
    *seconds = elapsed / 1e6;
    delete[] flags;
    return passes;
}

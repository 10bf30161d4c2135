// Dhrystone: the Dhrystone 2.1 synthetic benchmark, its globals held as members so that
// every test run works on a fresh, private set. Run(count) executes count runs of the main
// loop and writes the benchmark's verification lines to standard error; Execute runs the
// loop alone, so that a timed run writes its lines only after the clock has stopped.
#pragma once

#include "platform/SupportDefs.h"

enum Enumeration : int32 { Ident_1 = 0, Ident_2, Ident_3, Ident_4, Ident_5 };

struct record {
    record* ptr_comp;
    Enumeration discr;
    Enumeration enum_comp;
    int32 int_comp;
    char str_comp[31];
};

class Dhrystone {
public:
    Dhrystone();
    virtual ~Dhrystone();

    Dhrystone(const Dhrystone&) = delete;
    Dhrystone& operator=(const Dhrystone&) = delete;

    // Execute, PrintCount, PrintResults.
    void Run(const long& count);
    // count runs of the main loop, silently.
    void Execute(const long& count);
    // "Dhrystone: iter %d, outer %d, inner %d" of the last Execute.
    void PrintCount();
    void PrintResults();

    // Proc_1 to Proc_5 (first module, Dhrystone.cpp); Proc_6 to Func_3 (second module,
    // DhrystoneModule2.cpp).
    void Procedure_1(record* ptr_val_par);
    void Procedure_2(int& int_par_ref);
    void Procedure_3(record*& ptr_ref_par);
    void Procedure_4();
    void Procedure_5();
    void Procedure_6(Enumeration enum_val_par, Enumeration& enum_ref_par);
    void Procedure_7(int int_1_par_val, int int_2_par_val, int& int_par_ref);
    void Procedure_8(int* arr_1_par_ref, int (*arr_2_par_ref)[50], int int_1_par_val,
                     int int_2_par_val);
    Enumeration Function_1(char ch_1_par_val, char ch_2_par_val);
    bool Function_2(const char* str_1_par_ref, const char* str_2_par_ref);
    bool Function_3(Enumeration enum_par_val);

    // The globals, read by the tests of the verification values.
    int32 IntGlob() const { return int_glob; }
    bool BoolGlob() const { return bool_glob; }
    char Ch1Glob() const { return ch_1_glob; }
    char Ch2Glob() const { return ch_2_glob; }
    int32 Arr1Glob(int i) const { return arr_1_glob[i]; }
    int32 Arr2Glob(int i, int j) const { return arr_2_glob[i][j]; }
    const record* PtrGlob() const { return ptr_glob; }
    const record* NextPtrGlob() const { return next_ptr_glob; }
    int32 Outer() const { return outer; }
    int32 Inner() const { return inner; }

private:
    int32 outer;
    int32 inner;
    int32 iterations;
    record* ptr_glob;
    record* next_ptr_glob;
    int32 int_glob;
    bool bool_glob;
    char ch_1_glob;
    char ch_2_glob;
    int32 arr_1_glob[50];
    int32 arr_2_glob[50][50];
    int32 run_index;
};

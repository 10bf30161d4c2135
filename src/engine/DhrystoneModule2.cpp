// The second module of Dhrystone: Proc_6, Proc_7, Proc_8, Func_1, Func_2 and Func_3. A
// translation unit of its own, never merged with the first at link time, so that the main
// loop calls each of them as the benchmark counts it. Those the loop calls start on cache
// line boundaries, as the loop does (Func_3 is compiled into Proc_6).
#include "engine/Dhrystone.h"

#include <cstring>

__attribute__((aligned(64))) void Dhrystone::Procedure_6(Enumeration enum_val_par,
                                                         Enumeration& enum_ref_par)
{
    enum_ref_par = enum_val_par;
    if (!Function_3(enum_val_par))
        enum_ref_par = Ident_4;
    switch (enum_val_par) {
    case Ident_1:
        enum_ref_par = Ident_1;
        break;
    case Ident_2:
        if (int_glob > 100)
            enum_ref_par = Ident_1;
        else
            enum_ref_par = Ident_4;
        break;
    case Ident_3:
        enum_ref_par = Ident_2;
        break;
    case Ident_4:
        break;
    case Ident_5:
        enum_ref_par = Ident_3;
        break;
    }
}

__attribute__((aligned(64))) void Dhrystone::Procedure_7(int int_1_par_val, int int_2_par_val,
                                                         int& int_par_ref)
{
    int int_loc = int_1_par_val + 2;
    int_par_ref = int_2_par_val + int_loc;
}

__attribute__((aligned(64))) void Dhrystone::Procedure_8(int* arr_1_par_ref,
                                                         int (*arr_2_par_ref)[50],
                                                         int int_1_par_val, int int_2_par_val)
{
    int int_loc = int_1_par_val + 5;
    arr_1_par_ref[int_loc] = int_2_par_val;
    arr_1_par_ref[int_loc + 1] = arr_1_par_ref[int_loc];
    arr_1_par_ref[int_loc + 30] = int_loc;
    for (int int_index = int_loc; int_index <= int_loc + 1; ++int_index)
        arr_2_par_ref[int_loc][int_index] = int_loc;
    arr_2_par_ref[int_loc][int_loc - 1] += 1;
    arr_2_par_ref[int_loc + 20][int_loc] = arr_1_par_ref[int_loc];
    int_glob = 5;
}

__attribute__((aligned(64))) Enumeration Dhrystone::Function_1(char ch_1_par_val, char ch_2_par_val)
{
    char ch_1_loc = ch_1_par_val;
    char ch_2_loc = ch_1_loc;
    if (ch_2_loc != ch_2_par_val)
        return Ident_1;
    ch_1_glob = ch_1_loc;
    return Ident_2;
}

__attribute__((aligned(64))) bool Dhrystone::Function_2(const char* str_1_par_ref,
                                                        const char* str_2_par_ref)
{
    int int_loc = 2;
    char ch_loc = 0;
    while (int_loc <= 2) {
        if (Function_1(str_1_par_ref[int_loc], str_2_par_ref[int_loc + 1]) == Ident_1) {
            ch_loc = 'A';
            int_loc += 1;
        }
    }
    if (ch_loc >= 'W' && ch_loc < 'Z')
        int_loc = 7;
    if (ch_loc == 'R')
        return true;
    if (strcmp(str_1_par_ref, str_2_par_ref) > 0) {
        int_loc += 7;
        int_glob = int_loc;
        return true;
    }
    return false;
}

bool Dhrystone::Function_3(Enumeration enum_par_val)
{
    Enumeration enum_loc = enum_par_val;
    return enum_loc == Ident_3;
}

#include "engine/Dhrystone.h"

#include <cstdio>
#include <cstring>

namespace {

volatile int gDhrystoneSink[5];

// The two records in one block, each on a cache line of its own. Allocated apart, they
// stood wherever the tests before had left room in the heap, and the rate moved with them
// by up to a tenth.
struct alignas(64) RecordSlot {
    record value; // first: a slot's address is its record's
};

record* NewRecords()
{
    return &(new RecordSlot[2]())[0].value;
}

record* SecondRecord(record* first)
{
    return &(reinterpret_cast<RecordSlot*>(first) + 1)->value;
}

} // namespace

// Every member starts at zero: the benchmark's own first run never reads a global before
// writing it, but nothing here depends on that.
// The benchmark's first module: the main loop and Proc_1 to Proc_5, which the compiler
// treats as it treats any procedures of one file. The second module's procedures stand in
// DhrystoneModule2.cpp, a translation unit of their own, as the benchmark is meant to be
// built: every call to them is a real call, and nothing is folded across the two.

Dhrystone::Dhrystone()
    : outer(0), inner(0), iterations(0), ptr_glob(NewRecords()),
      next_ptr_glob(SecondRecord(ptr_glob)), int_glob(0), bool_glob(false), ch_1_glob(0),
      ch_2_glob(0), arr_1_glob(), arr_2_glob(), run_index(0)
{
    ptr_glob->ptr_comp = next_ptr_glob;
    ptr_glob->discr = Ident_1;
    ptr_glob->enum_comp = Ident_3;
    ptr_glob->int_comp = 40;
    strcpy(ptr_glob->str_comp, "DHRYSTONE PROGRAM, SOME STRING");
}

Dhrystone::~Dhrystone()
{
    delete[] reinterpret_cast<RecordSlot*>(ptr_glob);
}

void Dhrystone::Run(const long& count)
{
    Execute(count);
    PrintCount();
    PrintResults();
}

void Dhrystone::PrintCount()
{
    fprintf(stderr, "Dhrystone: iter %d, outer %d, inner %d\n", iterations, outer, inner);
}

// The main loop and the procedures it calls start on cache line boundaries, so that where
// the linker puts them does not move their code across fetch boundaries from build to build.
// (Proc_2, Proc_4 and Proc_5 are compiled into the loop, Proc_3 into Proc_1.)
__attribute__((aligned(64))) void Dhrystone::Execute(const long& count)
{
    iterations = static_cast<int32>(count);
    outer = static_cast<int32>(count / 32000);
    inner = static_cast<int32>(count % 32000);

    int int_1_loc = 0;
    int int_2_loc = 0;
    int int_3_loc = 0;
    Enumeration enum_loc = Ident_1;
    char str_1_loc[31];
    char str_2_loc[31];

    strcpy(str_1_loc, "DHRYSTONE PROGRAM, 1'ST STRING");
    arr_2_glob[8][7] = 10;

    for (run_index = 1; run_index <= iterations; ++run_index) {
        Procedure_5();
        Procedure_4();
        int_1_loc = 2;
        int_2_loc = 3;
        strcpy(str_2_loc, "DHRYSTONE PROGRAM, 2'ND STRING");
        enum_loc = Ident_2;
        bool_glob = !Function_2(str_1_loc, str_2_loc);
        while (int_1_loc < int_2_loc) {
            int_3_loc = 5 * int_1_loc - int_2_loc;
            Procedure_7(int_1_loc, int_2_loc, int_3_loc);
            int_1_loc += 1;
        }
        Procedure_8(arr_1_glob, arr_2_glob, int_1_loc, int_3_loc);
        Procedure_1(ptr_glob);
        for (char ch_index = 'A'; ch_index <= ch_2_glob; ++ch_index) {
            if (enum_loc == Function_1(ch_index, 'C')) {
                Procedure_6(Ident_1, enum_loc);
                strcpy(str_2_loc, "DHRYSTONE PROGRAM, 3'RD STRING");
                int_2_loc = run_index;
                int_glob = run_index;
            }
        }
        int_2_loc = int_2_loc * int_1_loc;
        int_1_loc = int_2_loc / int_3_loc;
        int_2_loc = 7 * (int_2_loc - int_3_loc) - int_1_loc;
        Procedure_2(int_1_loc);
    }
    // The benchmark prints the main loop's locals after it: their last values are used, so
    // every run's work on them stays.
    // Each on its own: a sum would let the compiler cancel terms (the division's result
    // appears in two of them with opposite signs) and drop their work.
    gDhrystoneSink[0] = int_1_loc;
    gDhrystoneSink[1] = int_2_loc;
    gDhrystoneSink[2] = int_3_loc;
    gDhrystoneSink[3] = enum_loc;
    gDhrystoneSink[4] = str_2_loc[0];
}

void Dhrystone::PrintResults()
{
    fprintf(stderr, "value = %d, should be 5\n", int_glob);
    fprintf(stderr, "test_state = %d, should be 1\n", static_cast<int>(bool_glob));
    fprintf(stderr, "char_1 = '%c', should be 'A'\n", ch_1_glob);
    fprintf(stderr, "char_2 = '%c', should be 'B'\n", ch_2_glob);
    fprintf(stderr, "array_1[8] = %d, should be 7\n", arr_1_glob[8]);
    fprintf(stderr, "array_2[8][7] = %d, should be number_of_runs + 10\n", arr_2_glob[8][7]);
    const record* const records[] = {ptr_glob, next_ptr_glob};
    const char* const titles[] = {"pointer:\n", "next_pointer\n"};
    const int enumComps[] = {2, 1};
    const int intComps[] = {17, 18};
    for (int i = 0; i < 2; i++) {
        const record* r = records[i];
        fputs(titles[i], stderr);
        // The link is printed as a number, as the original did; only its low bits fit.
        fprintf(stderr, "\tptr_comp = %d, should be impl dependent\n",
                static_cast<int>(reinterpret_cast<intptr_t>(r->ptr_comp)));
        fprintf(stderr, "\tdiscr = %d, should be 0\n", static_cast<int>(r->discr));
        fprintf(stderr, "\tenum comp = %d, sould be %d\n", static_cast<int>(r->enum_comp),
                enumComps[i]);
        fprintf(stderr, "\tint comp = %d, should be %d\n", r->int_comp, intComps[i]);
        fprintf(stderr, "\tstr compt = '%s', should be 'DHRYSTONE PROGRAM, SOME STRING\n",
                r->str_comp);
    }
}

__attribute__((aligned(64))) void Dhrystone::Procedure_1(record* ptr_val_par)
{
    record* next_record = ptr_val_par->ptr_comp;
    *ptr_val_par->ptr_comp = *ptr_glob;
    ptr_val_par->int_comp = 5;
    next_record->int_comp = ptr_val_par->int_comp;
    next_record->ptr_comp = ptr_val_par->ptr_comp;
    Procedure_3(next_record->ptr_comp);
    if (next_record->discr == Ident_1) {
        next_record->int_comp = 6;
        Procedure_6(ptr_val_par->enum_comp, next_record->enum_comp);
        next_record->ptr_comp = ptr_glob->ptr_comp;
        Procedure_7(next_record->int_comp, 10, next_record->int_comp);
    } else {
        *ptr_val_par = *ptr_val_par->ptr_comp;
    }
}

void Dhrystone::Procedure_2(int& int_par_ref)
{
    int int_loc = int_par_ref + 10;
    Enumeration enum_loc = Ident_2;
    do {
        if (ch_1_glob == 'A') {
            int_loc -= 1;
            int_par_ref = int_loc - int_glob;
            enum_loc = Ident_1;
        }
    } while (enum_loc != Ident_1);
}

void Dhrystone::Procedure_3(record*& ptr_ref_par)
{
    if (ptr_glob != nullptr)
        ptr_ref_par = ptr_glob->ptr_comp;
    // The record's own field, as the benchmark passes it: a copy through a local made the
    // engine a tenth slower than the benchmark built plainly.
    Procedure_7(10, int_glob, ptr_glob->int_comp);
}

void Dhrystone::Procedure_4()
{
    bool bool_loc = ch_1_glob == 'A';
    bool_glob = bool_loc | bool_glob;
    ch_2_glob = 'B';
}

void Dhrystone::Procedure_5()
{
    ch_1_glob = 'A';
    bool_glob = false;
}

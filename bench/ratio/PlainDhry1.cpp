// Dhrystone 2.1, first module: the globals, the main loop and Proc_1 to Proc_5.
#include "PlainAlgorithms.h"
#include "PlainDhry.h"
#include "platform/OS.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Runs the Dhrystone loop over two linked heap records and these globals, and returns the seconds
// the loop took. PlainDhrystone sets up the records, then each run calls Proc_5 and Proc_4 to set
// the flags and characters, Proc_1 to work on the records, with Proc_3 called from inside it, and
// Proc_2 last. Results pass between the procedures through the globals, so the order of calls must
// stay as it is.
Rec_Pointer Ptr_Glob, Next_Ptr_Glob;
int Int_Glob;
bool Bool_Glob;
char Ch_1_Glob, Ch_2_Glob;
int Arr_1_Glob[50];
int Arr_2_Glob[50][50];

void Proc_1(Rec_Pointer Ptr_Val_Par);
void Proc_2(One_Fifty* Int_Par_Ref);
void Proc_3(Rec_Pointer* Ptr_Ref_Par);
void Proc_4();
void Proc_5();

double PlainDhrystone(long Number_Of_Runs)
{
    One_Fifty Int_1_Loc = 0;
    One_Fifty Int_2_Loc = 0;
    One_Fifty Int_3_Loc = 0;
    char Ch_Index;
    Enumeration Enum_Loc = Ident_1;
    Str_30 Str_1_Loc;
    Str_30 Str_2_Loc;
    long Run_Index;

    Next_Ptr_Glob = (Rec_Pointer)malloc(sizeof(Rec_Type));
    Ptr_Glob = (Rec_Pointer)malloc(sizeof(Rec_Type));
    Ptr_Glob->Ptr_Comp = Next_Ptr_Glob;
    Ptr_Glob->Discr = Ident_1;
    Ptr_Glob->Enum_Comp = Ident_3;
    Ptr_Glob->Int_Comp = 40;
    strcpy(Ptr_Glob->Str_Comp, "DHRYSTONE PROGRAM, SOME STRING");
    strcpy(Str_1_Loc, "DHRYSTONE PROGRAM, 1'ST STRING");
    // Set before the clock starts and printed after it stops, as a check on the array work.
    Arr_2_Glob[8][7] = 10;

    bigtime_t Begin_Time = system_time();
    for (Run_Index = 1; Run_Index <= Number_Of_Runs; ++Run_Index) {
        // Proc_5 goes first: Proc_4 tests the 'A' it stores, and Proc_2 would never return without
        // it.
        Proc_5();
        Proc_4();
        Int_1_Loc = 2;
        Int_2_Loc = 3;
        strcpy(Str_2_Loc, "DHRYSTONE PROGRAM, 2'ND STRING");
        Enum_Loc = Ident_2;
        Bool_Glob = !Func_2(Str_1_Loc, Str_2_Loc);
        // Int_1_Loc goes from 2 to 3, so the body runs once, starting from 5 * 2 - 3 = 7.
        while (Int_1_Loc < Int_2_Loc) {
            Int_3_Loc = 5 * Int_1_Loc - Int_2_Loc;
            Proc_7(Int_1_Loc, Int_2_Loc, &Int_3_Loc);
            Int_1_Loc += 1;
        }
        Proc_8(Arr_1_Glob, Arr_2_Glob, Int_1_Loc, Int_3_Loc);
        Proc_1(Ptr_Glob);
        for (Ch_Index = 'A'; Ch_Index <= Ch_2_Glob; ++Ch_Index) {
            if (Enum_Loc == Func_1(Ch_Index, 'C')) {
                Proc_6(Ident_1, &Enum_Loc);
                strcpy(Str_2_Loc, "DHRYSTONE PROGRAM, 3'RD STRING");
                Int_2_Loc = (int)Run_Index;
                Int_Glob = (int)Run_Index;
            }
        }
        Int_2_Loc = Int_2_Loc * Int_1_Loc;
        Int_1_Loc = Int_2_Loc / Int_3_Loc;
        Int_2_Loc = 7 * (Int_2_Loc - Int_3_Loc) - Int_1_Loc;
        Proc_2(&Int_1_Loc);
    }
    // Read before the printing, so that output isn't timed.
    bigtime_t End_Time = system_time();

    fprintf(stderr, "Int_Glob %d, Arr_2_Glob[8][7] %d, Int_Comp %d / %d\n", Int_Glob,
            Arr_2_Glob[8][7], Ptr_Glob->Int_Comp, Next_Ptr_Glob->Int_Comp);
    fprintf(stderr, "Int_1_Loc %d, Int_2_Loc %d, Int_3_Loc %d, Enum_Loc %d\n", Int_1_Loc, Int_2_Loc,
            Int_3_Loc, (int)Enum_Loc);
    fprintf(stderr, "Str_1_Loc %s\nStr_2_Loc %s\n", Str_1_Loc, Str_2_Loc);
    // Freed only now, because the lines above still read Int_Comp from both records.
    free(Ptr_Glob);
    free(Next_Ptr_Glob);
    return (End_Time - Begin_Time) / 1e6;
}

// The argument is Ptr_Glob, so the whole-record copy fills the second record, Discr included. That
// Discr is Ident_1, which selects the first branch below.
void Proc_1(Rec_Pointer Ptr_Val_Par)
{
    Rec_Pointer Next_Record = Ptr_Val_Par->Ptr_Comp;
    *Ptr_Val_Par->Ptr_Comp = *Ptr_Glob;
    Ptr_Val_Par->Int_Comp = 5;
    Next_Record->Int_Comp = Ptr_Val_Par->Int_Comp;
    Next_Record->Ptr_Comp = Ptr_Val_Par->Ptr_Comp;
    Proc_3(&Next_Record->Ptr_Comp);
    if (Next_Record->Discr == Ident_1) {
        Next_Record->Int_Comp = 6;
        Proc_6(Ptr_Val_Par->Enum_Comp, &Next_Record->Enum_Comp);
        Next_Record->Ptr_Comp = Ptr_Glob->Ptr_Comp;
        Proc_7(Next_Record->Int_Comp, 10, &Next_Record->Int_Comp);
    } else {
        *Ptr_Val_Par = *Ptr_Val_Par->Ptr_Comp;
    }
}

// Takes one turn when Ch_1_Glob is 'A' and otherwise loops forever. The result is the input + 9 -
// Int_Glob: 1 with Int_Glob at 5 gives 5.
void Proc_2(One_Fifty* Int_Par_Ref)
{
    One_Fifty Int_Loc = *Int_Par_Ref + 10;
    Enumeration Enum_Loc = Ident_2;
    do
        if (Ch_1_Glob == 'A') {
            Int_Loc -= 1;
            *Int_Par_Ref = Int_Loc - Int_Glob;
            Enum_Loc = Ident_1;
        }
    while (Enum_Loc != Ident_1);
}

void Proc_3(Rec_Pointer* Ptr_Ref_Par)
{
    if (Ptr_Glob != NULL)
        *Ptr_Ref_Par = Ptr_Glob->Ptr_Comp;
    Proc_7(10, Int_Glob, &Ptr_Glob->Int_Comp);
}

void Proc_4()
{
    bool Bool_Loc = Ch_1_Glob == 'A';
    Bool_Glob = Bool_Loc | Bool_Glob;
    // Makes the character loop in PlainDhrystone cover 'A' and 'B'.
    Ch_2_Glob = 'B';
}

void Proc_5()
{
    Ch_1_Glob = 'A';
    Bool_Glob = false;
}

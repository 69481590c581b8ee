#pragma once

#include "FuzzSupport.h"
#include "corps/StepwiseEditor.h"

// The rules that hold between the editor's image, its lists and its counts
// whenever a corps file is loaded; each broken one aborts.
//  - every entry refers to a slot in use, with the record's own name;
//  - every slot in use is referred to by exactly one entry of the two lists;
//  - template entries refer to kind 0x80, unit entries to any other kind;
//  - the counts equal a recount made here from the image and the catalogue;
//  - the window shows the lists as the editor holds them.
void checkEditorInvariants(const StepwiseEditor& editor, const FuzzDisplay& display);

// The import list: in-use slots of the import image, in ascending order, as
// the import type selects them.
void checkImportList(const ForceEditor& editor, int importType);

// The counts a recount of `image` must give.
CorpsCounts expectedCounts(const ForceFile& image, const UnitCatalog& catalog);

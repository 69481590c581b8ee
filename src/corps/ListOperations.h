#pragma once

#include <span>

#include "corps/EditorDisplay.h"

// The operations of the form's list buttons: the template and unit list
// operations and the four import buttons.
enum class ListOperation {
  AddTemplateToUnits,
  AddUnitToTemplates,
  DuplicateTemplate,
  DuplicateUnit,
  DeleteTemplate,
  DeleteUnit,
  DeleteAllTemplates,
  DeleteAllUnits,
  RenameTemplate,
  RenameUnit,
  ImportTemplate,
  ImportUnit,
  ImportAllTemplates,
  ImportAllUnits,
};
inline constexpr int kListOperationCount = 14;

// What one operation does, and to which lists.
struct ListOperationRow {
  enum class Action { Copy, Delete, DeleteAll, Rename, Import, ImportAll };

  ListOperation id;
  const char* name;  // the editor's name for it
  Action action;
  RecordSource source;  // the list whose selection it takes
  RecordSource target;  // the list it changes
};

// Every operation, in the order of ListOperation.
std::span<const ListOperationRow> listOperations();
const ListOperationRow& listOperation(ListOperation id);

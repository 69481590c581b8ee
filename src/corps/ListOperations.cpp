/*
 * Holds the one table that says, for each list operation, what action it does and which list it
 * reads and changes. listOperation() finds a row by using the enum value as its index, so the rows
 * must stand in the enum's order; two static_asserts stop the build when a row is missing or out
 * of place.
 */
#include "corps/ListOperations.h"

namespace {

using A = ListOperationRow::Action;
using enum ListOperation;
constexpr RecordSource T = RecordSource::Templates;
constexpr RecordSource U = RecordSource::Units;
constexpr RecordSource I = RecordSource::Imports;

constexpr ListOperationRow kOperations[] = {
    {AddTemplateToUnits, "AddTemplateToUnits", A::Copy, T, U},
    {AddUnitToTemplates, "AddUnitToTemplates", A::Copy, U, T},
    {DuplicateTemplate, "DuplicateTemplate", A::Copy, T, T},
    {DuplicateUnit, "DuplicateUnit", A::Copy, U, U},
    {DeleteTemplate, "DeleteTemplate", A::Delete, T, T},
    {DeleteUnit, "DeleteUnit", A::Delete, U, U},
    {DeleteAllTemplates, "DeleteAllTemplates", A::DeleteAll, T, T},
    {DeleteAllUnits, "DeleteAllUnits", A::DeleteAll, U, U},
    {RenameTemplate, "RenameTemplate", A::Rename, T, T},
    {RenameUnit, "RenameUnit", A::Rename, U, U},
    {ImportTemplate, "OnImportTemplate", A::Import, I, T},
    {ImportUnit, "OnImportUnit", A::Import, I, U},
    {ImportAllTemplates, "OnImportAllTemplates", A::ImportAll, I, T},
    {ImportAllUnits, "OnImportAllUnits", A::ImportAll, I, U},
};
static_assert(std::size(kOperations) == kListOperationCount);

// Swapping two rows would still leave the right number of them, so each row's id is checked
// against its position too.
constexpr bool inEnumOrder() {
  for (int i = 0; i < kListOperationCount; ++i) {
    if (int(kOperations[i].id) != i) return false;
  }
  return true;
}
static_assert(inEnumOrder());

}  // namespace

std::span<const ListOperationRow> listOperations() { return kOperations; }

const ListOperationRow& listOperation(ListOperation id) { return kOperations[int(id)]; }

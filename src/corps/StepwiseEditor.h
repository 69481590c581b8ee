#pragma once

#include "corps/ForceEditor.h"

// The editor with the steps behind its commands in reach, for the tests,
// fuzz targets, benchmarks and tools that drive one step at a time. The
// window and the command line use ForceEditor's commands only; the
// layer_order test keeps this header from them.
class StepwiseEditor : public ForceEditor {
 public:
  using ForceEditor::ForceEditor;

  using ForceEditor::ImportAllAsTemplates;
  using ForceEditor::ImportAllAsUnits;
  using ForceEditor::ImportAsTemplate;
  using ForceEditor::ImportAsUnit;
  using ForceEditor::LoadForceFile;
  using ForceEditor::readImportFile;
  using ForceEditor::restoreRecovery;
  using ForceEditor::SaveForceFile;
  using ForceEditor::setPathMembers;

  using ForceEditor::ClearSlot;
  using ForceEditor::CopyRecordToSlot;
  using ForceEditor::FindFreeSlot;

  using ForceEditor::forceFileTitle;
  using ForceEditor::RecountCorps;
  using ForceEditor::templateCount;
  using ForceEditor::unitCount;
};

#pragma once

#include <QFileIconProvider>

// The file dialogs' type column: 軍団ファイル for a ".prm" file whatever the
// system's language and MIME database say (without a type for it, they
// say "unknown" under an English or C locale); the system's word otherwise.
class ForceFileTypes : public QFileIconProvider {
 public:
  QString type(const QFileInfo& info) const override;
};

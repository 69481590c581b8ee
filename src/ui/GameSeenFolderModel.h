#pragma once

#include <QHash>
#include <QIdentityProxyModel>
#include <QList>
#include <QPersistentModelIndex>

#include "io/FileSystem.h"
#include "io/VirtualStore.h"

// The file dialog's list of a folder below Program Files as the game sees
// it, set on the dialog's own file system model: a file of the folder's
// twin in the VirtualStore stands in for the folder's file of the same name
// (its size and date are shown), and the entries only in the twin follow
// the folder's own. Every file listed gives a path in that folder, which
// the program maps to the twin when it reads or writes; a folder only in
// the twin is listed without entries, and entered it is the twin's own.
class GameSeenFolderModel : public QIdentityProxyModel {
  Q_OBJECT

 public:
  GameSeenFolderModel(VirtualStoreRoots roots, FileSystem& fs, QObject* parent = nullptr);

  // Lists `path` as the game sees it, or as it is when it has no twin. The
  // source model's changes of folder call it too; a dialog kept between uses
  // calls it when it opens again, for a twin made in between.
  void showFolder(const QString& path);

  void setSourceModel(QAbstractItemModel* source) override;
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                        Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith |
                                                              Qt::MatchWrap)) const override;
  QModelIndex mapToSource(const QModelIndex& proxy) const override;
  QModelIndex mapFromSource(const QModelIndex& source) const override;

 private:
  void refresh();
  bool isExtra(const QModelIndex& proxy) const { return proxy.internalPointer() == &m_extraTag; }
  bool passesNameFilters(const QModelIndex& entry) const;
  bool isListed(const QModelIndex& sourceParent) const;
  void passDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                       const QList<int>& roles);
  // Where an entry of the source is in this model's tree, which holds the
  // twin's folder too; mapFromSource gives where the dialog lists it.
  QModelIndex rawIndex(const QModelIndex& source) const;
  QModelIndex ownSource(const QModelIndex& proxy) const;  // without the twin's files
  int ownRows() const;

  VirtualStoreRoots m_roots;
  FileSystem& m_fs;
  QPersistentModelIndex m_folder;  // the listed folder, when it has a twin
  QPersistentModelIndex m_twin;
  // By name as Windows compares names.
  QHash<QString, QPersistentModelIndex> m_twinFiles;  // the twin's over the folder's
  QHash<QString, QPersistentModelIndex> m_ownFiles;   // the folder's, under a twin's
  QList<QPersistentModelIndex> m_extras;              // only in the twin
  QHash<QString, int> m_extraRows;
  char m_extraTag = 0;
};

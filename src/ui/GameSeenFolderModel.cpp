#include "ui/GameSeenFolderModel.h"

#include <QDir>
#include <QFileSystemModel>
#include <utility>

namespace {

QString nameKey(const QModelIndex& entry) {
  return entry.siblingAtColumn(0).data(QFileSystemModel::FileNameRole).toString().toCaseFolded();
}

bool isFolder(const QModelIndex& entry) {
  return static_cast<const QFileSystemModel*>(entry.model())->isDir(entry.siblingAtColumn(0));
}

}  // namespace

GameSeenFolderModel::GameSeenFolderModel(VirtualStoreRoots roots, FileSystem& fs, QObject* parent)
    : QIdentityProxyModel(parent), m_roots(std::move(roots)), m_fs(fs) {}

void GameSeenFolderModel::setSourceModel(QAbstractItemModel* source) {
  QIdentityProxyModel::setSourceModel(source);
  auto* files = qobject_cast<QFileSystemModel*>(source);
  if (!files) return;
  connect(files, &QFileSystemModel::rootPathChanged, this, &GameSeenFolderModel::showFolder);
  // A range of the twin's rows is not one range here.
  disconnect(files, SIGNAL(dataChanged(QModelIndex, QModelIndex, QList<int>)), this, nullptr);
  connect(files, &QAbstractItemModel::dataChanged, this, &GameSeenFolderModel::passDataChanged);
  // After the base class has passed the change on: then the twin's entries
  // are matched again against the folder's.
  const auto changedBelow = [this](const QModelIndex& parent) {
    if (isListed(parent)) refresh();
  };
  connect(files, &QAbstractItemModel::rowsInserted, this, changedBelow);
  connect(files, &QAbstractItemModel::rowsRemoved, this, changedBelow);
  connect(files, &QAbstractItemModel::layoutChanged, this, [this] {
    if (m_folder.isValid()) refresh();
  });
}

void GameSeenFolderModel::showFolder(const QString& path) {
  auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
  if (!files) return;
  // The last folder's entries go before the new folder's arrive.
  m_folder = m_twin = QModelIndex();
  refresh();
  const QString twin = gameSeenPath(path, m_roots, m_fs);
  const bool hasTwin = twin != path && m_fs.kind(twin) == FileSystem::Kind::Folder;
  m_folder = hasTwin ? files->index(path) : QModelIndex();
  m_twin = hasTwin ? files->index(twin) : QModelIndex();
  if (!m_folder.isValid() || !m_twin.isValid()) m_folder = m_twin = QModelIndex();
  if (m_twin.isValid()) {
    // The model filters a folder's files by name as they arrive, and filters
    // them again on a change of filter only below the folder listed, which
    // the twin is not: it is asked for all of the twin's entries, and the
    // filter is applied here.
    const QDir twinFolder(twin);
    for (const QString& name : twinFolder.entryList(files->filter() | QDir::NoDotAndDotDot))
      files->index(twinFolder.filePath(name));
    if (files->canFetchMore(m_twin)) files->fetchMore(m_twin);  // then watched
  }
  refresh();
}

void GameSeenFolderModel::passDataChanged(const QModelIndex& topLeft,
                                          const QModelIndex& bottomRight, const QList<int>& roles) {
  const QModelIndex parent = topLeft.parent();
  emit dataChanged(rawIndex(topLeft), rawIndex(bottomRight), roles);
  if (!m_twin.isValid() || parent != m_twin) return;
  for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
    const QModelIndex left = mapFromSource(topLeft.siblingAtRow(row));
    if (left.parent() != rawIndex(parent))
      emit dataChanged(left, mapFromSource(bottomRight.siblingAtRow(row)), roles);
  }
}

bool GameSeenFolderModel::passesNameFilters(const QModelIndex& entry) const {
  const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
  // Names that do not match are shown disabled when the model so chooses.
  return isFolder(entry) || files->nameFilterDisables() ||
         QDir::match(files->nameFilters(), entry.data(QFileSystemModel::FileNameRole).toString());
}

QModelIndexList GameSeenFolderModel::match(const QModelIndex& start, int role,
                                           const QVariant& value, int hits,
                                           Qt::MatchFlags flags) const {
  // Through this model's rows, which the source's do not show.
  return QAbstractItemModel::match(start, role, value, hits, flags);
}

bool GameSeenFolderModel::isListed(const QModelIndex& sourceParent) const {
  return m_folder.isValid() && sourceParent.column() <= 0 &&
         (sourceParent == m_folder || sourceParent == m_twin);
}

void GameSeenFolderModel::refresh() {
  const QAbstractItemModel* files = sourceModel();
  QHash<QString, QPersistentModelIndex> own, twinFiles, ownFiles;
  QList<QPersistentModelIndex> extras;
  QHash<QString, int> extraRows;
  if (m_folder.isValid()) {
    for (int row = 0; row < files->rowCount(m_folder); ++row) {
      const QModelIndex entry = files->index(row, 0, m_folder);
      own.insert(nameKey(entry), entry);
    }
    for (int row = 0; row < files->rowCount(m_twin); ++row) {
      const QModelIndex entry = files->index(row, 0, m_twin);
      const QString key = nameKey(entry);
      const QModelIndex mine = own.value(key);
      if (!mine.isValid()) {
        if (!passesNameFilters(entry)) continue;
        extraRows.insert(key, int(extras.size()));
        extras << entry;
      } else if (!isFolder(mine) && !isFolder(entry)) {
        // A folder in both stays the folder's: entered, it is merged in turn.
        twinFiles.insert(key, entry);
        ownFiles.insert(key, mine);
      }
    }
  }

  if (m_extras.isEmpty() && extras.isEmpty() && m_twinFiles.isEmpty() && twinFiles.isEmpty())
    return;  // nothing listed from a twin, before or now
  emit layoutAboutToBeChanged();
  // The folder's own rows stay where they are; the rows after them follow
  // the twin's entries they show.
  const QModelIndexList before = persistentIndexList();
  QList<std::pair<QString, int>> moved;  // name key, column
  for (const QModelIndex& index : before)
    if (isExtra(index)) moved.append({nameKey(mapToSource(index)), index.column()});
  m_twinFiles = std::move(twinFiles);
  m_ownFiles = std::move(ownFiles);
  m_extras = std::move(extras);
  m_extraRows = std::move(extraRows);
  qsizetype next = 0;
  for (const QModelIndex& index : before) {
    if (!isExtra(index)) continue;
    const auto [key, column] = moved.at(next++);
    const auto row = m_extraRows.constFind(key);
    changePersistentIndex(index, row == m_extraRows.cend()
                                     ? QModelIndex()
                                     : createIndex(ownRows() + *row, column, &m_extraTag));
  }
  emit layoutChanged();
}

int GameSeenFolderModel::ownRows() const { return sourceModel()->rowCount(m_folder); }

QModelIndex GameSeenFolderModel::rawIndex(const QModelIndex& source) const {
  return QIdentityProxyModel::mapFromSource(source);
}

QModelIndex GameSeenFolderModel::ownSource(const QModelIndex& proxy) const {
  return QIdentityProxyModel::mapToSource(proxy);
}

QModelIndex GameSeenFolderModel::index(int row, int column, const QModelIndex& parent) const {
  if (m_folder.isValid() && parent.isValid() && !isExtra(parent) && ownSource(parent) == m_folder) {
    const int extra = row - ownRows();
    if (extra >= 0)
      return extra < m_extras.size() && column >= 0 && column < columnCount(parent)
                 ? createIndex(row, column, &m_extraTag)
                 : QModelIndex();
  }
  if (isExtra(parent)) return {};  // shown without entries: entered, it is the twin's folder
  return rawIndex(sourceModel()->index(row, column, mapToSource(parent)));
}

QModelIndex GameSeenFolderModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  if (isExtra(child)) return rawIndex(m_folder);
  return rawIndex(ownSource(child).parent());
}

QModelIndex GameSeenFolderModel::sibling(int row, int column, const QModelIndex& index) const {
  return index.isValid() ? this->index(row, column, parent(index)) : QModelIndex();
}

int GameSeenFolderModel::rowCount(const QModelIndex& parent) const {
  if (isExtra(parent)) return 0;
  const int rows = QIdentityProxyModel::rowCount(parent);
  const bool listed = m_folder.isValid() && parent.isValid() && parent.column() == 0 &&
                      !isExtra(parent) && ownSource(parent) == m_folder;
  return listed ? rows + int(m_extras.size()) : rows;
}

bool GameSeenFolderModel::hasChildren(const QModelIndex& parent) const {
  return !isExtra(parent) && QIdentityProxyModel::hasChildren(parent);
}

bool GameSeenFolderModel::canFetchMore(const QModelIndex& parent) const {
  return !isExtra(parent) && QIdentityProxyModel::canFetchMore(parent);
}

QVariant GameSeenFolderModel::data(const QModelIndex& index, int role) const {
  // The twin's files give the path of their name in the listed folder; its
  // folders their own, which the dialog then enters.
  if (role == QFileSystemModel::FilePathRole && m_folder.isValid() && index.isValid() &&
      (isExtra(index) || ownSource(index).parent() == m_folder) && !isFolder(mapToSource(index))) {
    const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
    return files->filePath(m_folder) + QLatin1Char('/') +
           mapToSource(index).siblingAtColumn(0).data(QFileSystemModel::FileNameRole).toString();
  }
  return QIdentityProxyModel::data(index, role);
}

QModelIndex GameSeenFolderModel::mapToSource(const QModelIndex& proxy) const {
  if (!proxy.isValid()) return {};
  if (isExtra(proxy)) {
    const int extra = proxy.row() - ownRows();
    if (extra < 0 || extra >= m_extras.size()) return {};
    const QModelIndex entry = m_extras.at(extra);
    return entry.siblingAtColumn(proxy.column());
  }
  const QModelIndex own = ownSource(proxy);
  if (m_twinFiles.isEmpty() || own.parent() != m_folder) return own;
  const QModelIndex twin = m_twinFiles.value(nameKey(own));
  return twin.isValid() ? twin.siblingAtColumn(proxy.column()) : own;
}

QModelIndex GameSeenFolderModel::mapFromSource(const QModelIndex& source) const {
  // A file of the twin is where it is listed; a folder, which may get
  // entries, stays in the twin.
  if (m_twin.isValid() && source.isValid() && source.parent() == m_twin && !isFolder(source)) {
    const QString key = nameKey(source);
    if (const auto row = m_extraRows.constFind(key); row != m_extraRows.cend())
      return createIndex(ownRows() + *row, source.column(), &m_extraTag);
    if (const QModelIndex mine = m_ownFiles.value(key); mine.isValid())
      return rawIndex(mine.siblingAtColumn(source.column()));
  }
  return rawIndex(source);
}

#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// One option of a command: `--name`, with a value when `valueName` is set;
// `shortName` is the one-letter form, if any.
struct Option {
  QString name;
  QString description;
  QString valueName = {};
  QChar shortName = {};
};

// A command's arguments once parsed: the options by their long name, in
// the order given, and the other arguments.
class ParsedArguments {
 public:
  bool isSet(const QString& name) const { return m_values.contains(name); }
  // The last value given, or empty.
  QString value(const QString& name) const;
  QStringList values(const QString& name) const { return m_values.value(name); }
  const QStringList& positionals() const { return m_positionals; }

 private:
  friend bool parseArguments(const QList<Option>&, const QStringList&, ParsedArguments&, QString&);
  QMap<QString, QStringList> m_values;
  QStringList m_positionals;
};

// Parses `arguments` (without the command's name): `--name`, `--name=VALUE`,
// `--name VALUE`, `-x VALUE`; `--` ends the options and a lone `-` is an
// argument. False with a message on an unknown option, a missing value or a
// value given to an option that takes none.
bool parseArguments(const QList<Option>& options, const QStringList& arguments,
                    ParsedArguments& parsed, QString& error);

// The option lines of a command's help.
QString optionsHelp(const QList<Option>& options);

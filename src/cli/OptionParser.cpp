/*
 * Sorts a command's arguments into options and positionals against a table of Option entries, and
 * formats the same table as help. parseArguments() walks the list once, looks each option up by
 * its long or short form, and files the values under the long name whichever form was typed.
 */
#include "cli/OptionParser.h"

#include <algorithm>
#include <optional>

namespace {

const Option* findLong(const QList<Option>& options, const QString& name) {
  for (const Option& o : options) {
    if (o.name == name) return &o;
  }
  return nullptr;
}

const Option* findShort(const QList<Option>& options, QChar name) {
  for (const Option& o : options) {
    // An option without a short form holds a null character, which must not match.
    if (!o.shortName.isNull() && o.shortName == name) return &o;
  }
  return nullptr;
}

}  // namespace

// The last one wins when an option is repeated; values() gives them all.
QString ParsedArguments::value(const QString& name) const {
  const QStringList list = m_values.value(name);
  return list.isEmpty() ? QString() : list.last();
}

// `parsed` is filled on the way, so after a failure it holds what came before the bad argument.
bool parseArguments(const QList<Option>& options, const QStringList& arguments,
                    ParsedArguments& parsed, QString& error) {
  bool optionsEnded = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (optionsEnded || argument == QLatin1String("-") || !argument.startsWith(QLatin1Char('-'))) {
      parsed.m_positionals << argument;
      continue;
    }
    if (argument == QLatin1String("--")) {
      optionsEnded = true;
      continue;
    }
    const Option* option = nullptr;
    QString given;
    std::optional<QString> inlineValue;
    if (argument.startsWith(QLatin1String("--"))) {
      // Splits at the first equals sign only: --name=a=b gives the value "a=b".
      const qsizetype equals = argument.indexOf(QLatin1Char('='));
      given = equals < 0 ? argument : argument.left(equals);
      if (equals >= 0) inlineValue = argument.mid(equals + 1);
      option = findLong(options, given.mid(2));
    } else {
      given = argument.left(2);
      // Short options do not combine: in -xy the y is the value of -x, and an error if -x takes
      // none.
      if (argument.size() > 2) inlineValue = argument.mid(2);
      option = findShort(options, argument[1]);
    }
    if (!option) {
      error = QStringLiteral("不明なオプションです: %1").arg(given);
      return false;
    }
    if (option->valueName.isEmpty()) {
      if (inlineValue) {
        error = QStringLiteral("オプション %1 は値をとりません").arg(given);
        return false;
      }
      // The lookup itself creates an empty list, which is what makes isSet() true for an option
      // without a value.
      parsed.m_values[option->name];
      continue;
    }
    if (!inlineValue) {
      if (i + 1 >= arguments.size()) {
        error = QStringLiteral("オプション %1 の後に %2 を指定してください")
                    .arg(given, option->valueName);
        return false;
      }
      // The next argument is taken whatever it looks like, even with a leading dash, and the loop
      // then skips it.
      inlineValue = arguments[++i];
    }
    parsed.m_values[option->name] << *inlineValue;
  }
  return true;
}

QString optionsHelp(const QList<Option>& options) {
  QStringList forms;
  qsizetype width = 0;
  for (const Option& o : options) {
    // Four spaces are as wide as "-x, ", so the long names line up.
    QString form =
        o.shortName.isNull() ? QStringLiteral("    ") : QStringLiteral("-%1, ").arg(o.shortName);
    form += QStringLiteral("--") + o.name;
    if (!o.valueName.isEmpty()) form += QLatin1Char(' ') + o.valueName;
    width = std::max(width, form.size());
    forms << form;
  }
  QString text;
  for (qsizetype i = 0; i < options.size(); ++i)
    text += QStringLiteral("  %1  %2\n").arg(forms[i].leftJustified(width), options[i].description);
  return text;
}

#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "corps/EditorDisplay.h"
#include "io/FileSystem.h"

// Reports a broken invariant and aborts, so that libFuzzer keeps the input.
[[noreturn]] void fuzzFail(const char* file, int line, const char* what, const QString& detail);
#define FUZZ_CHECK(cond, detail) ((cond) ? void() : fuzzFail(__FILE__, __LINE__, #cond, (detail)))

// The bytes of the fuzzer's input, taken from the front. What runs out
// reads as zero bytes, so every input decodes to something.
class InputReader {
 public:
  InputReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  bool atEnd() const { return m_pos >= m_size; }
  std::uint8_t byte() { return atEnd() ? 0 : m_data[m_pos++]; }
  QByteArray bytes(std::size_t n);
  QByteArray rest() { return bytes(m_size - qMin(m_pos, m_size)); }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
};

// A window that keeps what the core showed and answers questions from a
// script, as a user would.
class FuzzDisplay : public EditorDisplay {
 public:
  void showMessage(const QString& text, MessageIcon) override {
    lastMessage = text;
    ++messages;
  }
  Answer ask(Question question, const QString&, MessageIcon) override {
    switch (questionRow(question).answers) {
      case Answers::SaveDiscardCancel:
        return answer ? Answer::Save : Answer::Cancel;
      case Answers::RestoreDiscardLater:
        ++questions;
        return answer ? Answer::Restore : Answer::Later;
      case Answers::OkCancel:
        break;
    }
    ++questions;
    return answer ? Answer::Ok : Answer::Cancel;
  }
  void showTemplatePane(const PaneTexts& pane) override { templateName = pane.name; }
  void showUnitPane(const PaneTexts& pane) override { unitName = pane.name; }
  void showCounts(const CountTexts& c) override { counts = c; }
  void setProductionTypeBox(const QString& text) override { productionType = text; }
  void showList(RecordSource id, const RecordList& list) override { lists[id] = list; }
  void setForceNameBox(const QByteArray& name) override { forceName = name; }

  bool answer = true;
  int messages = 0;
  int questions = 0;
  QString lastMessage;
  CountTexts counts;
  QString productionType;
  QMap<RecordSource, RecordList> lists;
  QByteArray forceName;
  QByteArray templateName;
  QByteArray unitName;
};

// The platform's file system without the trips to the disk at a flush: a
// fuzzer saves thousands of times a second and its files are thrown away.
class NoSyncFileSystem : public FileSystem {
 public:
  bool flush(QFile& file, QString& reason) override;
  bool flushFolder(const QString&, QString&) override { return true; }
};

// A folder of this process for the fuzzers' files, made at the first call
// and removed at exit.
QString scratchPath(const QString& name);
void writeScratchFile(const QString& path, const QByteArray& bytes);
QByteArray readScratchFile(const QString& path);

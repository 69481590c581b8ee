#pragma once

#include <QKeyCombination>
#include <QStringView>
#include <span>

#include "ui/MenuCommands.h"

// The main window's commands, its menus and its tool bar as one table, for
// the window and for the page (tools/web-layout writes it out).
namespace MenuCommand {

// One command. `prompt` is the status-bar text, then, after a line break,
// the tool tip; `icon` names its tool-bar picture.
struct CommandRow {
  Id id;
  QStringView text;
  QStringView prompt;
  QKeyCombination shortcuts[2];
  QStringView icon;
};

// A menu of the menu bar: its title and its commands in order.
struct MenuRow {
  QStringView title;
  std::span<const Id> items;
};

std::span<const CommandRow> commands();
// The row of `id`; every id but Separator has one.
const CommandRow& command(Id id);
std::span<const MenuRow> menus();
std::span<const Id> toolBar();

}  // namespace MenuCommand

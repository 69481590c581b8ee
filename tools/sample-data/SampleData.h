#pragma once

#include <QByteArray>
#include <QString>

// An invented game folder for tests and the demo: a unit catalogue, a
// production-kind table, an empty game executable and a few corps files.
namespace SampleData {

QByteArray unitCatalog();
QByteArray productionKinds();

// Catalogue indexes of some sample unit types, for building corps.
namespace Unit {
inline constexpr int kFighter = 0;     // category 0
inline constexpr int kBomber = 1;      // category 1
inline constexpr int kGunship = 4;     // category 2
inline constexpr int kTank = 8;        // category 3
inline constexpr int kTransport = 10;  // category 3, boards 6
inline constexpr int kFrigate = 14;    // category 4
inline constexpr int kSubmarine = 18;  // category 5
inline constexpr int kDepot = 22;      // no category (9)
inline constexpr int kNegativePrice = 23;
inline constexpr int kLongName = 24;  // a name of exactly 24 bytes
}  // namespace Unit

// Writes the folder; false with a message when a file cannot be written.
bool writeGameFolder(const QString& folder, QString& error);

}  // namespace SampleData

#pragma once

#include <QByteArray>
#include <QRandomGenerator>

// Random inputs for the model tests of the editing core.
namespace RandomForce {

// A random corps file that reaches the limits often: up to 160 records, a
// random share of templates, of odd kind bytes and of records without members.
QByteArray force(QRandomGenerator& rng);
// A name as a user may type it: mostly 1 to 24 bytes of any value but NUL,
// sometimes empty or longer than a name field.
QByteArray name(QRandomGenerator& rng);

}  // namespace RandomForce

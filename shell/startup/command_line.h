#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The arguments a terminal asks of a command: "--help" and "--version" are answered on the
// standard output, without a display, and the program ends. Every other argument keeps its
// meaning ("SETUP", "--help-file FILE") or is ignored, as it always was.
namespace CommandLine {

// The text for standard output, or nothing when the program is to start.
std::optional<QString> answer(const QStringList &arguments);

} // namespace CommandLine

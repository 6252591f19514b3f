#pragma once

#include <QString>

// What the Find and Replace dialogs ask to be searched for.
struct SearchOptions
{
    enum class Direction
    {
        Down,
        Up
    };
    enum class Case
    {
        Ignore,
        Match
    };

    QString findText;
    Direction direction = Direction::Down;
    Case matchCase = Case::Ignore;
};

#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// Asking the person for the default text and background colours, two cells of a grid of colours.
// Tests script the answers.
class ColourDialogService
{
public:
    // Positions in the grid and the colour values (red + 256 x green + 65536 x blue) in force,
    // which need not be the grid's colours at those positions when another dialog chose them.
    struct Colours
    {
        std::uint8_t foreIndex = 0;
        std::uint8_t backIndex = 0;
        int foreColour = 0;
        int backColour = 0;
        bool operator==(const Colours &) const = default;
    };
    struct Request
    {
        Colours current;
        bool hints = true;
    };
    // Called with what the dialog shows while it is open: each choice as it is made, and the
    // colours as they were when the person cancels.
    using Preview = std::function<void(const Colours &)>;

    virtual ~ColourDialogService() = default;
    // The colours the person kept; nothing when they cancelled.
    virtual std::optional<Colours> chooseColours(const Request &request,
                                                 const Preview &preview) = 0;
};

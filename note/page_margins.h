#pragma once

#include <cstdint>

// A rectangle in twips (1/1440 inch) given by its four edges, right and bottom exclusive, as a
// device-independent page description gives it.
struct TwipsRect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const TwipsRect &) const = default;
};

enum class MeasurementUnits : std::uint8_t
{
    muInches,      // values are thousandths of an inch
    muMillimeters, // values are hundredths of a millimetre
};

// Page margins for printed notes. Every assignment of a side recomputes that side in twips from
// the value in the current units; a change of units converts the values but leaves the twips as
// they were, so the physical margins stay put until a side is assigned again.
//
// The arithmetic is 32-bit: the product first, wrapping on overflow, then a division that
// truncates toward zero, so values far out of range give the same twips on every platform.
class PageMargins
{
public:
    static constexpr std::int32_t defaultValue = 500; // half an inch in muInches

    PageMargins();

    std::int32_t Top() const { return m_top; }
    std::int32_t Bottom() const { return m_bottom; }
    std::int32_t Left() const { return m_left; }
    std::int32_t Right() const { return m_right; }
    MeasurementUnits Units() const { return m_units; }

    void setTop(std::int32_t value);
    void setBottom(std::int32_t value);
    void setLeft(std::int32_t value);
    void setRight(std::int32_t value);
    void setUnits(MeasurementUnits units);

    // The margins in twips, one side per edge.
    TwipsRect twips() const { return m_twips; }

private:
    std::int32_t toTwips(std::int32_t value) const;

    TwipsRect m_twips;
    std::int32_t m_left = defaultValue;
    std::int32_t m_top = defaultValue;
    std::int32_t m_right = defaultValue;
    std::int32_t m_bottom = defaultValue;
    MeasurementUnits m_units = MeasurementUnits::muInches;
};

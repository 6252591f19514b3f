/*
 * Keeps four page margins both in the current units and in twips: a side's setter updates the two
 * together, a change of units just the values.
 */
#include "note/page_margins.h"

#include <initializer_list>

namespace {

// value * factor / divisor in 32-bit integers: the product wraps as the 32-bit machine word
// does (done unsigned, where wrapping is defined), the quotient truncates toward zero.
std::int32_t scale(std::int32_t value, std::int32_t factor, std::int32_t divisor)
{
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) *
                                                   static_cast<std::uint32_t>(factor));
    return product / divisor;
}

} // namespace

PageMargins::PageMargins()
{
    // Done in the body because m_twips is declared before the sides, so its initializer would read
    // them unset; each 500 gives 720.
    m_twips = {toTwips(m_left), toTwips(m_top), toTwips(m_right), toTwips(m_bottom)};
}

std::int32_t PageMargins::toTwips(std::int32_t value) const
{
    // In millimetres 1270 gives 72390 / 100 = 723 twips.
    return m_units == MeasurementUnits::muInches ? scale(value, 1440, 1000) : scale(value, 57, 100);
}

void PageMargins::setTop(std::int32_t value)
{
    m_top = value;
    m_twips.top = toTwips(value);
}

void PageMargins::setBottom(std::int32_t value)
{
    m_bottom = value;
    m_twips.bottom = toTwips(value);
}

void PageMargins::setLeft(std::int32_t value)
{
    m_left = value;
    m_twips.left = toTwips(value);
}

void PageMargins::setRight(std::int32_t value)
{
    m_right = value;
    m_twips.right = toTwips(value);
}

void PageMargins::setUnits(MeasurementUnits units)
{
    // Without this return, values already in the requested units would be scaled again.
    if (units == m_units)
        return;
    const bool toMillimeters = units == MeasurementUnits::muMillimeters;
    // 500 becomes 1270, and 1270 goes back to 500.
    for (std::int32_t *v : {&m_left, &m_top, &m_right, &m_bottom})
        *v = toMillimeters ? scale(*v, 254, 100) : scale(*v, 100, 254);
    m_units = units;
}

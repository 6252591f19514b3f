#pragma once

#include "platform/services/font_dialog_service.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QStringList>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

// Our font dialog: a font name from the installed families (or typed), a size of 6 to 60
// points, the four styles and one of a fixed set of colours. It lives as long as its owner and
// shows, on each choose(), the font it is given.
class FontChooser : public QDialog, public FontDialogService
{
    Q_OBJECT
public:
    static constexpr int minSize = 6;
    static constexpr int maxSize = 60;

    FontChooser(QList<QColor> colors, QStringList colorNames, QWidget *parent = nullptr);

    std::optional<FontChoice> choose(const FontChoice &initial) override;

    // The dialog's controls hold `font` (a colour outside the list is offered as "Custom").
    void setChoice(const FontChoice &font);
    FontChoice choice() const;

    QComboBox *cboName() const { return m_name; }
    QSpinBox *udwSize() const { return m_size; }
    QComboBox *cboColor() const { return m_color; }
    QCheckBox *chkBold() const { return m_bold; }
    QCheckBox *chkItalic() const { return m_italic; }
    QCheckBox *chkUnderline() const { return m_underline; }
    QCheckBox *chkStrikeOut() const { return m_strikeOut; }
    QLabel *lblSample() const { return m_sample; }

private:
    void createWidgets();
    void fillColors(const QColor &extra);
    void updateSample();

    QList<QColor> m_colors;
    QStringList m_colorNames;
    QComboBox *m_name = nullptr;
    QSpinBox *m_size = nullptr;
    QComboBox *m_color = nullptr;
    QCheckBox *m_bold = nullptr;
    QCheckBox *m_italic = nullptr;
    QCheckBox *m_underline = nullptr;
    QCheckBox *m_strikeOut = nullptr;
    QLabel *m_sample = nullptr;
};

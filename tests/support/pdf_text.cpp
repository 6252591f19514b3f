/*
 * Turns a PDF into words with boxes by running pdftotext and matching its -bbox markup, so that
 * tests can check what was printed and whether it kept inside the margins.
 */
#include "tests/support/pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

bool PdfText::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

PdfText PdfText::read(const QString &path)
{
    PdfText pdf;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return pdf;
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression token(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" "
                       "yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = token.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Group 1 is filled only for a page tag. The tag comes before the words of its page, so
        // they get page numbers counted from 1.
        if (!m.captured(1).isEmpty()) {
            pdf.pageWidth = m.captured(1).toDouble();
            pdf.pageHeight = m.captured(2).toDouble();
            ++pdf.pages;
            continue;
        }
        pdf.words.push_back({pdf.pages, m.captured(3).toDouble(), m.captured(4).toDouble(),
                             m.captured(5).toDouble(), m.captured(6).toDouble(), m.captured(7)});
    }
    return pdf;
}

QString PdfText::joined() const
{
    QStringList all;
    for (const Word &w : words)
        all << w.text;
    return all.join(QLatin1Char(' '));
}

QStringList PdfText::wordsOutside(double inset, double tolerance) const
{
    QStringList outside;
    for (const Word &w : words) {
        // On a page 612 points wide, inset 36 and tolerance 1 report a word that starts left of 35
        // or ends right of 577. A word that crosses two edges is still listed once.
        if (w.xMin < inset - tolerance || w.yMin < inset - tolerance ||
            w.xMax > pageWidth - inset + tolerance || w.yMax > pageHeight - inset + tolerance)
            outside << w.text;
    }
    return outside;
}

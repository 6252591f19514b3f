#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The words of a PDF with their boxes in points, as poppler's text extraction sees them.
struct PdfText
{
    struct Word
    {
        int page;
        double xMin, yMin, xMax, yMax;
        QString text;
    };

    double pageWidth = 0;
    double pageHeight = 0;
    int pages = 0;
    std::vector<Word> words;

    // Empty when pdftotext fails.
    static PdfText read(const QString &path);
    static bool available();

    QString joined() const; // every word, one blank between
    // The words that reach closer than inset points to an edge of their page.
    QStringList wordsOutside(double inset, double tolerance) const;
};

#pragma once
// Whether the fonts installed draw a text: Qt falls back from a widget's font
// to any installed font that has a character, and draws glyph 0 (an empty
// box) only where none has it.
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QString>
#include <QTextLayout>

namespace talvo::test {

// Whether `font`, or a font Qt falls back to, has a glyph for `ch`.
inline bool DrawnByInstalledFonts(char32_t ch, const QFont& font) {
    static QHash<QString, bool> known;
    const QString text = QString::fromUcs4(&ch, 1);
    const QString key = font.key() + QLatin1Char('|') + text;
    if (const auto it = known.constFind(key); it != known.constEnd()) return *it;
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool drawn = true;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes()) drawn = drawn && glyph != 0;
    known.insert(key, drawn);
    return drawn;
}

// The characters of `text` no installed font draws in `font` (spaces, line
// breaks and other control characters are not drawn and not asked for).
inline QString NotDrawn(const QString& text, const QFont& font) {
    QString missing;
    for (const char32_t ch : text.toUcs4()) {
        if (ch <= 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0) || ch == 0xA0) continue;
        if (!DrawnByInstalledFonts(ch, font)) missing += QString::fromUcs4(&ch, 1);
    }
    return missing;
}

}  // namespace talvo::test

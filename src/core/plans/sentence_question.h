#pragma once
#include <QList>
#include <QString>
#include <QStringView>

#include "core/drill/question.h"
#include "core/keyboard/input_mode.h"

// A sentence as a question: its text shown, its reading shown under it and typed.
//
// Where the text stands over its reading decides what of the text is marked and counted
// as the reading is typed. The kana and signs of the text are found in the reading in
// their order; each run of kanji (digits, letters) between them takes the reading
// between, shared among its characters, each ending where its share does (今日 over
// きょう: 今 with きょ, 日 with う). A space in the text is typed by nothing and is done
// with the character before it; a sign the reading leaves out (！) is done with what
// comes before it too. When the two do not line up (a reading that is not the text's),
// the text is marked in proportion to the reading.

// For each character of `text`, how many characters of `reading` are typed once it is
// done: rising, and `reading`'s length at the last.
QList<int> readingEndsOfText(QStringView text, QStringView reading);

// The question in `mode` (カナ: the reading as its keys type it, が as か and ゛; ローマ字:
// the reading itself, whose spellings the judge knows).
Question sentenceQuestion(const QString& text, const QString& reading, InputMode mode);

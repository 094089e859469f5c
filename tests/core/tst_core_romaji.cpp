// Kana words typed in romaji: which key runs are accepted, where a miss falls, the
// guide the learner follows and the kana marked as typed.
#include <QDir>
#include <QTest>

#include "core/plans/question_file.h"
#include "core/romaji/romaji_table.h"
#include "core/romaji/romaji_word.h"

namespace {

// Spellings passed as the learner's preferences. They name single kana but steer whole units too:
// with shi in the list しゃ is guided as sha, and with nn こんか becomes konnka. Guide rows built on
// this list depend on its entries.
const QStringList Usual = {QStringLiteral("shi"), QStringLiteral("tsu"), QStringLiteral("fu"),
                           QStringLiteral("nn"),  QStringLiteral("chi"), QStringLiteral("ji")};

}  // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name plus _data first,
// so the pairs must keep matching names. The class sits in a .cpp, which is why its .moc is
// included at the end.
class TestRomaji : public QObject {
    Q_OBJECT
private slots:
    void judge_data();
    void judge();
    void missChangesNothing();
    void guide_data();
    void guide();
    void preferencesChangedMidWord();
    void kanaDone_data();
    void kanaDone();
    void canSpell_data();
    void canSpell();
    void composed_data();
    void composed();
    void everyKanaOfAKanaFileCanBeSpelt();
    void shippedWordsFinishByTheGuide();
};

void TestRomaji::judge_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("missAt");  // the first refused key, or -1
    QTest::addColumn<bool>("finished");

    // Every key is accepted and the word ends finished.
    const auto ok = [](const char* name, const QString& word, const QString& keys) {
        QTest::addRow("%s", name) << word << keys << -1 << true;
    };
    // The position counts from 0 and names the refused key; keys after it in the string are not
    // fed, so they serve as the row's readable spelling.
    const auto miss = [](const char* name, const QString& word, const QString& keys, int at) {
        QTest::addRow("%s", name) << word << keys << at << false;
    };
    // Every key is accepted, yet the word still waits for more.
    const auto unfinished = [](const char* name, const QString& word, const QString& keys) {
        QTest::addRow("%s", name) << word << keys << -1 << false;
    };

    // ん before a vowel, y, n or ' needs nn, n' or xn.
    ok("konnnitiha", u"こんにちは"_qs, "konnnitiha");
    ok("konnnichiha", u"こんにちは"_qs, "konnnichiha");
    ok("kon'nichiha", u"こんにちは"_qs, "kon'nichiha");
    ok("koxnnitiha", u"こんにちは"_qs, "koxnnitiha");
    // k, o and nn give こん; に still needs its own n, so the i at 4 is refused.
    miss("konnichiha spells こんいちは", u"こんにちは"_qs, "konnichiha", 4);
    miss("konnitiha", u"こんにちは"_qs, "konnitiha", 4);
    ok("kannna", u"かんな"_qs, "kannna");
    ok("kan'na", u"かんな"_qs, "kan'na");
    miss("kanna: the second n completes ん", u"かんな"_qs, "kanna", 4);
    ok("konnya", u"こんや"_qs, "konnya");
    // The y would turn n into the start of にゃ, so a lone n can't stand for ん here.
    miss("konya", u"こんや"_qs, "konya", 3);
    ok("konka", u"こんか"_qs, "konka");
    ok("konnka", u"こんか"_qs, "konnka");
    miss("kinenn spells きねん", u"きんえん"_qs, "kinenn", 3);
    ok("kin'enn", u"きんえん"_qs, "kin'enn");
    ok("ん before a sign", u"ペンー"_qs, "pen-");
    // A single n becomes ん through the key after it. At the end of the word no such key comes, so
    // all three keys are right but the word stays open.
    unfinished("word-final single n", u"ほん"_qs, "hon");
    ok("word-final nn", u"ほん"_qs, "honn");
    ok("word-final n'", u"ほん"_qs, "hon'");
    ok("word-final xn", u"ほん"_qs, "hoxn");
    // The x confirms the first n as ん, then xn spells the second.
    ok("ん ん", u"んん"_qs, "nxn");

    // っ: the doubled consonant agrees with the spelling after it.
    ok("kippu", u"きっぷ"_qs, "kippu");
    ok("kixtupu", u"きっぷ"_qs, "kixtupu");
    ok("kiltsupu", u"きっぷ"_qs, "kiltsupu");
    ok("mattya", u"まっちゃ"_qs, "mattya");
    ok("maccha", u"まっちゃ"_qs, "maccha");
    ok("maltucha", u"まっちゃ"_qs, "maltucha");
    ok("mattixya", u"まっちゃ"_qs, "mattixya");
    // The t is accepted as the start of tt, which commits っ to a t spelling of ちゃ; c no longer
    // fits.
    miss("matcha", u"まっちゃ"_qs, "matcha", 3);
    ok("matti", u"まっち"_qs, "matti");
    ok("macchi", u"まっち"_qs, "macchi");
    miss("matchi", u"まっち"_qs, "matchi", 3);
    ok("kkka", u"っっか"_qs, "kkka");
    ok("xtukka", u"っっか"_qs, "xtukka");
    // Each っ takes one k of its own, so after two of them か still needs its k and the a at 2 is
    // refused.
    miss("kka for っっか", u"っっか"_qs, "kka", 2);
    // A doubled n would read as ん, so な gives っ no consonant to borrow and the first n is already
    // a miss.
    miss("no doubling before な", u"あっな"_qs, "anna", 1);
    ok("standalone before な", u"あっな"_qs, "axtuna");
    miss("no doubling before a vowel", u"あっい"_qs, "ayyi", 1);
    ok("word-final っ", u"あっ"_qs, "altu");

    // Units of two kana, or split.
    ok("syasinn", u"しゃしん"_qs, "syasinn");
    ok("shashinn", u"しゃしん"_qs, "shashinn");
    ok("sixyasinn", u"しゃしん"_qs, "sixyasinn");
    ok("cilyasinn", u"しゃしん"_qs, "cilyasinn");
    unfinished("shashin", u"しゃしん"_qs, "shashin");
    // sh can go on as sha, or as shi with a separate small ゃ; neither has a y in third place.
    miss("shya", u"しゃ"_qs, "shya", 2);
    ok("cya", u"ちゃ"_qs, "cya");
    ok("jya", u"じゃ"_qs, "jya");
    ok("dya", u"ぢゃ"_qs, "dya");
    ok("fann", u"ふぁん"_qs, "fann");
    ok("fuxann", u"ふぁん"_qs, "fuxann");
    ok("thi", u"てぃ"_qs, "thi");
    ok("dhu", u"でゅ"_qs, "dhu");
    ok("twu", u"とぅ"_qs, "twu");
    ok("wi", u"うぃ"_qs, "wi");
    ok("ye", u"いぇ"_qs, "ye");
    ok("qa", u"くぁ"_qs, "qa");
    ok("kwa", u"くぁ"_qs, "kwa");
    ok("tsa", u"つぁ"_qs, "tsa");
    ok("va", u"ヴぁ"_qs, "va");
    // Three characters, ウ, the mark and ァ, for two keys; judge() expects all three to be marked at
    // the end.
    ok("va as a kana file has it", u"ウ゛ァ"_qs, "va");
    ok("vu", u"ヴ"_qs, "vu");
    ok("ra-menn", u"ラーメン"_qs, "ra-menn");

    // Single kana, the spellings learners most miss.
    for (const auto& [kana, keys] :
         {std::pair{u"し", "si"}, {u"し", "shi"}, {u"し", "ci"},   {u"つ", "tu"},  {u"つ", "tsu"},
          {u"ふ", "hu"},          {u"ふ", "fu"},  {u"ち", "ti"},   {u"ち", "chi"}, {u"じ", "zi"},
          {u"じ", "ji"},          {u"ぢ", "di"},  {u"づ", "du"},   {u"を", "wo"},  {u"く", "qu"},
          {u"く", "cu"},          {u"う", "whu"}, {u"ゐ", "wyi"},  {u"ぁ", "xa"},  {u"ぃ", "lyi"},
          {u"ゃ", "xya"},         {u"ょ", "lyo"}, {u"っ", "xtsu"}, {u"ゎ", "xwa"}, {u"ヵ", "xka"},
          {u"ヶ", "lke"}})
        ok(qPrintable(QString::fromUtf16(kana) + QLatin1Char(' ') + QLatin1String(keys)),
           QString::fromUtf16(kana), QLatin1String(keys));
    miss("fhu", u"ふ"_qs, "fhu", 1);
    miss("tsi is つぃ", u"つ"_qs, "tsi", 2);

    // Voiced kana in every form the word may come in; the signs.
    ok("が precomposed", u"がっこう"_qs, "gakkou");
    ok("か゛ as loaded", u"か゛っこう"_qs, "gakkou");
    ok("combining mark", u"か\u3099"_qs, "ga");
    ok("は゜", u"は゜ン"_qs, "pann");
    ok("katakana", u"ガッコウ"_qs, "gakkou");
    ok("signs", u"「ー、。・」"_qs, "[-,./]");
    ok("upper case folds", u"しゃしん"_qs, "SHAshinN");
    miss("a digit", u"か"_qs, "1", 0);
    // Added directly because neither helper fits: the key at 2 is refused, yet the word is
    // finished and must stay so.
    QTest::addRow("nothing after the end") << u"か"_qs << "kaa" << 2 << true;
    // With no kana to type the word is finished from the start, with an empty guide and a count of
    // 0.
    ok("empty word", QString(), QString());
}

void TestRomaji::judge() {
    QFETCH(QString, word);
    QFETCH(QString, keys);
    QFETCH(int, missAt);
    QFETCH(bool, finished);

    RomajiWord w(word);
    // Number of leading keys that must be accepted. For konnichiha with a miss at 4 it is 4, so
    // konn is fed and the i is tried separately.
    const int accepted = missAt < 0 ? int(keys.size()) : missAt;
    for (int i = 0; i < accepted; ++i)
        QVERIFY2(w.feed(keys.at(i)), qPrintable(QStringLiteral("key %1").arg(i)));
    if (missAt >= 0) QVERIFY(!w.feed(keys.at(missAt)));
    QCOMPARE(w.finished(), finished);
    // The refused key must not be recorded, and letters are kept in lower case: SHAshinN reads
    // back as shashinn.
    QCOMPARE(w.typed(), keys.left(accepted).toLower());
    // The guide runs out exactly when the word is finished; after hon for ほん it must still ask for
    // an n.
    QCOMPARE(w.guide().isEmpty(), finished);
    // The count is in characters of the word as given, marks included, so か゛っこう ends at 5 although
    // it shows four kana.
    if (finished) QCOMPARE(w.kanaDone(), word.size());
}

// A refused key leaves the learner where they were: same typed keys, guide and kana.
void TestRomaji::missChangesNothing() {
    RomajiWord w(u"まっちゃ", Usual);
    for (QChar k : u"mac"_qs)
        QVERIFY(w.feed(k));
    const QString guide = w.guide();
    const qsizetype done = w.kanaDone();
    // After mac the っ has been opened with c, so the next key has to be another c. The run
    // includes keys that are right elsewhere in the word, such as t and a, besides a digit and a
    // space.
    for (QChar k : u"tayk1 "_qs)
        QVERIFY(!w.feed(k));
    QCOMPARE(w.typed(), u"mac"_qs);
    QCOMPARE(w.guide(), guide);
    QCOMPARE(w.kanaDone(), done);
    // A fixed value as well as the snapshot, since comparing before with after would also pass for
    // a guide that was wrong from the start.
    QCOMPARE(w.guide(), u"cha"_qs);
}

void TestRomaji::guide_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QString>("typed");
    // Holding the whole spelling keeps rows readable as words; guide() cuts off the typed part by
    // its length to get the expected rest.
    QTest::addColumn<QString>("spelling");  // typed + guide
    const QStringList none;

    QTest::addRow("し") << u"し"_qs << none << ""
                        << "si";
    QTest::addRow("し, shi preferred") << u"し"_qs << Usual << ""
                                       << "shi";
    QTest::addRow("し after s") << u"し"_qs << none << "s"
                                << "si";
    QTest::addRow("し after s, h: the learner's own path") << u"し"_qs << none << "sh"
                                                           << "shi";
    // Keys already typed outrank preferences: shi can't follow from c, so the guide finishes ci.
    QTest::addRow("し after c") << u"し"_qs << Usual << "c"
                                << "ci";
    QTest::addRow("ふ") << u"ふ"_qs << none << ""
                        << "hu";
    QTest::addRow("ふ, fu preferred") << u"ふ"_qs << Usual << ""
                                      << "fu";
    QTest::addRow("つ, tsu preferred") << u"つ"_qs << Usual << ""
                                       << "tsu";
    QTest::addRow("こんにちは") << u"こんにちは"_qs << none << ""
                                << "konnnitiha";
    QTest::addRow("こんにちは, preferred") << u"こんにちは"_qs << Usual << ""
                                           << "konnnichiha";
    // The ん is already complete as n', so the preferred nn has no effect on it, while chi still
    // applies further on.
    QTest::addRow("こんにちは after kon'") << u"こんにちは"_qs << Usual << "kon'"
                                           << "kon'nichiha";
    QTest::addRow("こんか: a single n is shorter") << u"こんか"_qs << none << ""
                                                   << "konka";
    QTest::addRow("こんか, nn preferred") << u"こんか"_qs << Usual << ""
                                          << "konnka";
    // After san the n may be a whole ん or the first half of nn. Without a preference the shorter
    // reading wins and the guide goes on with ma.
    QTest::addRow("さんま after san: the single n") << u"さんま"_qs << none << "san"
                                                    << "sanma";
    QTest::addRow("さんま after san, nn preferred: the nn begun") << u"さんま"_qs << Usual << "san"
                                                                  << "sannma";
    QTest::addRow("こんか after kon, nn preferred") << u"こんか"_qs << Usual << "kon"
                                                    << "konnka";
    // The k settles the n as a complete ん, so the preferred nn can no longer be reached.
    QTest::addRow("こんか after konk, nn preferred: the single n taken") << u"こんか"_qs << Usual << "konk"
                                                                         << "konka";
    QTest::addRow("ほん: word-final ん") << u"ほん"_qs << none << "ho"
                                         << "honn";
    QTest::addRow("しゃしん") << u"しゃしん"_qs << none << ""
                              << "syasinn";
    QTest::addRow("しゃしん, shi carries to sha") << u"しゃしん"_qs << Usual << ""
                                                  << "shashinn";
    // si has used up し by itself, which rules out sya and leaves ゃ to be typed as a small kana.
    QTest::addRow("しゃしん after si: split") << u"しゃしん"_qs << none << "si"
                                              << "sixyasinn";
    QTest::addRow("ちゃ, chi carries to cha") << u"ちゃ"_qs << Usual << ""
                                              << "cha";
    QTest::addRow("じょ, ji carries to jo") << u"じょ"_qs << Usual << ""
                                            << "jo";
    // Preferring fu for ふ must not split the unit into fu and xa.
    QTest::addRow("ふぁ: shorter than fuxa") << u"ふぁ"_qs << Usual << ""
                                             << "fa";
    QTest::addRow("まっちゃ") << u"まっちゃ"_qs << none << ""
                              << "mattya";
    QTest::addRow("まっちゃ after mac") << u"まっちゃ"_qs << none << "mac"
                                        << "maccha";
    QTest::addRow("まっちゃ after mal") << u"まっちゃ"_qs << none << "mal"
                                        << "maltutya";
    QTest::addRow("きっぷ") << u"きっぷ"_qs << none << ""
                            << "kippu";
    QTest::addRow("っっか") << u"っっか"_qs << none << ""
                            << "kkka";
    QTest::addRow("ラーメン") << u"ラーメン"_qs << Usual << ""
                              << "ra-menn";
    QTest::addRow("finished") << u"か"_qs << none << "ka"
                              << "ka";
}

void TestRomaji::guide() {
    QFETCH(QString, word);
    QFETCH(QStringList, preferred);
    QFETCH(QString, typed);
    QFETCH(QString, spelling);

    RomajiWord w(word, preferred);
    for (QChar k : typed)
        QVERIFY(w.feed(k));
    QCOMPARE(w.spelling(), spelling);
    QCOMPARE(w.guide(), spelling.mid(typed.size()));
    // With nothing left to type the expected key is a null QChar.
    QCOMPARE(w.expectedKey(), w.guide().isEmpty() ? QChar() : w.guide().at(0));
}

// Preferences set after some keys keep them and turn the rest of the guide.
void TestRomaji::preferencesChangedMidWord() {
    RomajiWord w(u"しゃしん");
    QVERIFY(w.feed(u's'));
    QCOMPARE(w.guide(), u"yasinn"_qs);
    w.setPreferences(Usual);
    QCOMPARE(w.typed(), u"s"_qs);
    // The s begins both sya and sha, so the new preference can take over without losing the typed
    // key.
    QCOMPARE(w.guide(), u"hashinn"_qs);
    w.reset();
    QCOMPARE(w.typed(), QString());
    // reset() drops the keys but keeps the preferences; otherwise the guide would be back at
    // syasinn.
    QCOMPARE(w.guide(), u"shashinn"_qs);
}

void TestRomaji::kanaDone_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("keys");
    // One digit per key, so a row's word must stay below ten characters.
    QTest::addColumn<QString>("done");  // characters of the word typed after each key

    // The first n leaves the count at 1, as ん could still be incomplete; the second raises it to
    // 2, and the third merely opens に.
    QTest::addRow("ん once the next key confirms it") << u"こんにちは"_qs << "konnnitiha"
                                                      << "0112233445";
    QTest::addRow("single n confirmed by k") << u"こんか"_qs << "konka"
                                             << "01123";
    // The first t already marks っ, giving 2; ちゃ then adds both its kana at once with the last a,
    // giving 4.
    QTest::addRow("っ by its doubled key") << u"まっちゃ"_qs << "mattya"
                                           << "012224";
    QTest::addRow("two kana at once") << u"しゃ"_qs << "sya"
                                      << "002";
    QTest::addRow("split") << u"しゃ"_qs << "sixya"
                           << "01112";
    QTest::addRow("か゛ counts two") << u"か゛き"_qs << "gaki"
                                     << "0223";
    // The extra mark has no spelling, so it is counted together with が: the a takes the count from
    // 0 to 3.
    QTest::addRow("a bad character rides with its kana") << u"か゛゛き"_qs << "gaki"
                                                         << "0334";
}

void TestRomaji::kanaDone() {
    QFETCH(QString, word);
    QFETCH(QString, keys);
    QFETCH(QString, done);

    RomajiWord w(word);
    QCOMPARE(w.kanaDone(), 0);
    QString seen;
    for (QChar k : keys) {
        QVERIFY(w.feed(k));
        seen += QString::number(w.kanaDone());
    }
    QCOMPARE(seen, done);
}

void TestRomaji::canSpell_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("badAt");
    QTest::addRow("kana") << u"こんにちは"_qs << -1;
    QTest::addRow("as loaded") << u"か゛っこう"_qs << -1;
    QTest::addRow("small kana the keyboard lacks") << u"ヵヶゎ"_qs << -1;
    // あ itself is fine; the position reported is that of the mark.
    QTest::addRow("mark with nothing to voice") << u"あ゛"_qs << 1;
    QTest::addRow("mark first") << u"゛か"_qs << 0;
    QTest::addRow("second mark") << u"か゛゛"_qs << 2;
    QTest::addRow("kanji") << u"日本"_qs << 0;
    QTest::addRow("letters") << u"かa"_qs << 1;
}

void TestRomaji::canSpell() {
    QFETCH(QString, word);
    QFETCH(int, badAt);
    // A value no row expects, so the check also proves that -1 is written when the word can be
    // spelt.
    qsizetype at = 99;
    QCOMPARE(RomajiTable::canSpell(word, &at), badAt < 0);
    QCOMPARE(at, badAt);
}

void TestRomaji::composed_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("shown");
    // For each character shown, the position just past its source in the word. か゛っこう starts with 2
    // because が covers two characters.
    QTest::addColumn<QList<int>>("ends");
    QTest::addRow("as loaded") << u"か゛っこう"_qs << u"がっこう"_qs << QList<int>{2, 3, 4, 5};
    QTest::addRow("semi-voiced") << u"は゜ん"_qs << u"ぱん"_qs << QList<int>{2, 3};
    QTest::addRow("katakana stay katakana")
        << u"ウ゛ァイオリン"_qs << u"ヴァイオリン"_qs << QList<int>{2, 3, 4, 5, 6, 7};
    // The end of 2 shows that the word here is two characters which draw as one. Normalizing the
    // literal to a single じ would make the row fail.
    QTest::addRow("combining mark") << u"じ"_qs << u"じ"_qs << QList<int>{2};
    QTest::addRow("precomposed already") << u"じかん"_qs << u"じかん"_qs << QList<int>{1, 2, 3};
    QTest::addRow("a mark with nothing to voice stays")
        << u"あ゛い"_qs << u"あ゛い"_qs << QList<int>{1, 2, 3};
    QTest::addRow("a second mark stays") << u"か゛゛き"_qs << u"が゛き"_qs << QList<int>{2, 3, 4};
    QTest::addRow("a mark first") << u"゛か"_qs << u"゛か"_qs << QList<int>{1, 2};
    QTest::addRow("empty") << QString() << QString() << QList<int>{};
}

// The word as romaji shows it, and where each character shown ends in it.
void TestRomaji::composed() {
    QFETCH(QString, word);
    QFETCH(QString, shown);
    QFETCH(QList<int>, ends);
    // Starts with a stale entry to prove the list is replaced and not appended to; the empty word
    // must leave it empty.
    QList<int> seen{99};
    QCOMPARE(RomajiTable::composed(word, &seen), shown);
    QCOMPARE(seen, ends);
    QCOMPARE(RomajiTable::composed(word), shown);
}

// Whatever a kana question file accepts, in the form the reader hands it on, has a
// spelling: every kana of the keyboard, and every voiced kana split as the reader does.
void TestRomaji::everyKanaOfAKanaFileCanBeSpelt() {
    int seen = 0;
    for (char16_t c = 0x3000; c < 0x3100; ++c) {
        // Characters without a kana key are passed over. So are the two marks, which can't be
        // spelt without a kana before them.
        if (kanaKeyFor(QChar(c)).isNull() || c == u'゛' || c == u'゜') continue;
        ++seen;
        QVERIFY2(RomajiTable::canSpell(QString(QChar(c))), qPrintable(QString(QChar(c))));
    }
    // Keeps the loop from passing emptily if the key lookup stopped recognizing kana.
    QCOMPARE_GT(seen, 110);  // hiragana and katakana, small kana, signs
    for (QChar c : u"がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽゔガヴパ"_qs) {
        const QString loaded = kanaAsTyped(QString(c));
        QCOMPARE(loaded.size(), 2);
        QVERIFY2(RomajiTable::canSpell(loaded), qPrintable(loaded));
        // Both forms must offer the same spellings, or the accepted keys would depend on how the
        // file wrote the kana.
        QCOMPARE(RomajiTable::spellings(loaded), RomajiTable::spellings(QString(c)));
    }
}

// Each line of the shipped kana files, typed by its guide with and without
// preferences, finishes with every kana marked.
void TestRomaji::shippedWordsFinishByTheGuide() {
    // The path is fixed at compile time, so the test needs the source tree where it runs.
    const QDir data(QStringLiteral(PICORAM_SOURCE_DIR "/data"));
    const QStringList files = data.entryList({QStringLiteral("kana*.txt")});
    // A missing directory gives an empty list, and the loops below would then pass without testing
    // anything.
    QVERIFY(!files.isEmpty());
    int words = 0;
    for (const QString& name : files) {
        const QuestionFileCheck check = loadQuestionFile(data.filePath(name), QStringLiteral("kana"));
        for (const QString& word : check.questions.kanaLines) {
            QVERIFY2(RomajiTable::canSpell(word), qPrintable(name + QLatin1Char(' ') + word));
            for (const QStringList& preferred : {QStringList(), Usual}) {
                RomajiWord w(word, preferred);
                // Taken once before the first key, since the guide shrinks as keys are fed.
                const QString spelling = w.guide();
                for (QChar k : spelling)
                    QVERIFY2(w.feed(k), qPrintable(word + QLatin1Char(' ') + spelling));
                QVERIFY(w.finished());
                QCOMPARE(w.kanaDone(), word.size());
            }
            ++words;
        }
    }
    // Guards against files that load but yield hardly any lines. Each word counts once, not once
    // per set of preferences.
    QCOMPARE_GT(words, 10);
}

// Starts the tests without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestRomaji)
#include "tst_core_romaji.moc"

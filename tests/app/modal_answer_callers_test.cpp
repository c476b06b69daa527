// The test answer of modal dialogs (GUI::AnswerModal) shows a dialog and
// hands it to the installed answer; without one it rejects the dialog at
// once. A caller therefore asks GUI::HasModalAnswer() first, in the same
// statement, and runs the dialog itself otherwise. A call that does not ask
// opens and closes its dialog before anyone can read it: the sources are
// searched for such calls.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The source without its comments, so that a call named in a comment is
// no call. String and character literals are kept as they are and are not
// searched for comments ("*/*" is a file pattern, not a comment).
QString WithoutComments(const QString& source)
{
    const int n = int(source.size());
    auto identifier = [&](int k) { return k >= 0 && k < n && (source[k].isLetterOrNumber() || source[k] == '_'); };
    QString out;
    out.reserve(source.size());
    int i = 0;
    while (i < n) {
        const QChar c = source[i];
        if (c == 'R' && i + 1 < n && source[i + 1] == '"') {
            // A raw string: R"delimiter( ... )delimiter".
            const int open = int(source.indexOf('(', i + 2));
            const QString close = ")" + source.mid(i + 2, open - i - 2) + "\"";
            const int end = open < 0 ? -1 : int(source.indexOf(close, open));
            const int stop = end < 0 ? n : end + int(close.size());
            out += source.mid(i, stop - i);
            i = stop;
        } else if (c == '"' || (c == '\'' && !identifier(i - 1))) {
            // A literal is copied whole, escapes included; a quote after a
            // digit separates digits.
            out += source[i++];
            while (i < n && source[i] != c && source[i] != '\n') {
                if (source[i] == '\\' && i + 1 < n) out += source[i++];
                out += source[i++];
            }
            if (i < n) out += source[i++];
        } else if (source.mid(i, 2) == "//") {
            while (i < n && source[i] != '\n') ++i;
        } else if (source.mid(i, 2) == "/*") {
            // Its line breaks stay, so that lines are counted as in the file.
            const int end = int(source.indexOf("*/", i + 2));
            const int stop = end < 0 ? n : end + 2;
            out += ' ';
            out += QString(int(source.mid(i, stop - i).count('\n')), '\n');
            i = stop;
        } else {
            out += source[i++];
        }
    }
    return out;
}

// The 1-based lines of the calls of AnswerModal whose statement does not
// ask HasModalAnswer(). A statement reaches back to the previous ';', '{'
// or '}', so the condition of an if that holds the call counts as asking.
// The helper's own declaration and definition are no calls.
QList<int> UnguardedCalls(const QString& source)
{
    static const QRegularExpression call(QStringLiteral("\\bAnswerModal\\s*\\("));
    static const QRegularExpression declaration(QStringLiteral("\\bint\\s+(GUI::)?$"));
    const QString code = WithoutComments(source);
    QList<int> lines;
    for (auto it = call.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int start = int(m.capturedStart());
        if (declaration.match(code.left(start)).hasMatch()) continue;
        int from = start;
        while (from > 0 && code[from - 1] != ';' && code[from - 1] != '{' && code[from - 1] != '}') --from;
        if (code.mid(from, start - from).contains(QStringLiteral("HasModalAnswer()"))) continue;
        lines.append(int(code.left(start).count('\n')) + 1);
    }
    return lines;
}

struct SSnippet {
    const char* what;
    const char* code;
    int unguarded;
};

const SSnippet kSnippets[] = {
    {"ternary", "int Run(QDialog* d) { return GUI::HasModalAnswer() ? GUI::AnswerModal(d) : d->exec(); }", 0},
    {"if and else", "void F() {\n    x = 1;\n    if (GUI::HasModalAnswer())\n        GUI::AnswerModal(&box);\n"
                    "    else\n        box.exec();\n}",
     0},
    {"lambda", "auto f = [this]() -> QString {\n    if (GUI::HasModalAnswer())\n        GUI::AnswerModal(m_p);\n"
               "    else\n        m_p->exec();\n    return QString();\n};",
     0},
    {"unqualified, inside the helper's namespace", "const int r = HasModalAnswer() ? AnswerModal(this) : exec();", 0},
    {"declaration and definition", "bool HasModalAnswer();\nint AnswerModal(QDialog* dialog);\n"
                                   "int AnswerModal(QDialog* dialog)\n{\n    return 0;\n}",
     0},
    {"named in a comment", "// GUI::AnswerModal(&box) is what a test sees\n/* AnswerModal(x) */ int a;", 0},
    {"alone", "void F()\n{\n    HDRMessageBox box(this);\n    GUI::AnswerModal(&box);\n}", 1},
    {"question in the statement before",
     "void F()\n{\n    const bool test = GUI::HasModalAnswer();\n    GUI::AnswerModal(&box);\n}", 1},
    {"after literals that look like comments",
     "void F()\n{\n    const char* p = \"x/*\";\n    const long n = 5'000'000;\n    const char q = '\"';\n"
     "    auto r = R\"(a \" /* b)\";\n    GUI::AnswerModal(&box);\n}",
     1},
    {"two calls, one asks", "void F()\n{\n    GUI::HasModalAnswer() ? GUI::AnswerModal(&a) : a.exec();\n"
                            "    GUI::AnswerModal(&b);\n}",
     1},
};

TEST(ModalAnswerCallersTest, TheSearchFindsExactlyTheCallsThatDoNotAskFirst)
{
    for (const SSnippet& s : kSnippets)
        EXPECT_EQ(UnguardedCalls(QString::fromUtf8(s.code)).size(), s.unguarded) << s.what;
    const QList<int> lines = UnguardedCalls(QString::fromUtf8(kSnippets[6].code));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], 4);
}

TEST(ModalAnswerCallersTest, EveryCallerInTheSourcesAsksWhetherATestAnswerIsSetFirst)
{
    const QString root = QStringLiteral(HDRQ_SOURCE_DIR);
    QStringList offenders;
    int callers = 0;
    QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size() + 1);
        // The tests install answers and never call the helper; build trees
        // hold generated code only.
        if (relative.startsWith("tests/") || relative.startsWith("build") || relative.startsWith(".git")) continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString source = QString::fromUtf8(file.readAll());
        if (!source.contains("AnswerModal")) continue;
        ++callers;
        for (int line : UnguardedCalls(source)) offenders << QString("%1:%2").arg(relative).arg(line);
    }
    // The helper itself and its many callers were found.
    EXPECT_GT(callers, 10);
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join("\n").toStdString();
}

}  // namespace

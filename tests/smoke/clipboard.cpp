// SPDX-License-Identifier: Apache-2.0
// Prints the text on the X clipboard, for the session tests: what another
// program would get by pasting.
#include <QApplication>
#include <QClipboard>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QByteArray text = QApplication::clipboard()->text(QClipboard::Clipboard).toUtf8();
    std::fwrite(text.constData(), 1, (size_t)text.size(), stdout);
    return text.isEmpty() ? 1 : 0;
}

// SPDX-License-Identifier: Apache-2.0
// Printing: the view draws on a page surface without a window; PDF output works.
#include <QFile>
#include <QPrinter>

#include "tests/framework/AppFixture.h"

namespace {
using DocPrint = CAppFixture;

TEST_F(DocPrint, PrintDirectToPdfDrawsThePage)
{
    ASSERT_NE(m_pApp->OpenDocumentFile(nullptr), nullptr);
    CTestView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    QString strPdf = m_dir.filePath("out.pdf");
    QPrinter* pPrinter = m_pApp->GetPrinter();
    pPrinter->setOutputFormat(QPrinter::PdfFormat);
    pPrinter->setOutputFileName(strPdf);
    int nDraws = pView->m_nDraws;
    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
    EXPECT_EQ(pView->m_nDraws, nDraws + 1);
    // The page surface: no window, the printable page at the print resolution.
    EXPECT_GT(pView->m_rcDrawArea.Width(), 800);
    EXPECT_GT(pView->m_rcDrawArea.Height(), pView->m_rcDrawArea.Width());
    QFile f(strPdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_TRUE(m_messages.empty());
}
}  // namespace

// SPDX-License-Identifier: Apache-2.0
#include "framework/Exceptions.h"

// Supplies the message texts of the framework's exceptions and the helpers that throw them. A
// catcher asks GetErrorMessage for the reason; CUserException keeps the base version, which
// returns FALSE and an empty string. The helpers allocate with new, which is what Delete() relies
// on.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)

BOOL CException::GetErrorMessage(CString& rMessage) const
{
    rMessage.Empty();
    return FALSE;
}

BOOL CMemoryException::GetErrorMessage(CString& rMessage) const
{
    rMessage = "内存不足。";
    return TRUE;
}

CFileException::CFileException(int nCause, const char* pszFileName, const char* pszReason)
    : m_cause(nCause), m_strFileName(pszFileName), m_strReason(pszReason)
{
}

BOOL CFileException::GetErrorMessage(CString& rMessage) const
{
    static const char* const causes[] = {
        "没有错误。", "发生了一个未知错误。", "找不到该文件。", "路径无效。", "打开的文件太多。",
        "没有读取该文件的权限。", "文件无效。", "不能删除当前目录。", "目录已满。", "定位文件时出错。",
        "读写时发生硬件错误。", "共享冲突。", "锁定冲突。", "磁盘已满。", "读到了文件末尾。"};
    // The causes table follows the order of the enum, so a cause is its own index: fileNotFound is
    // 2 and picks the third text. A value outside the range, such as 99, becomes generic.
    int n = (m_cause >= 0 && m_cause <= endOfFile) ? m_cause : generic;
    // A reason given with no known cause says it all.
    if (n == generic && !m_strReason.IsEmpty()) {
        rMessage = m_strReason;
        return TRUE;
    }
    rMessage = causes[n];
    if (!m_strReason.IsEmpty()) {
        rMessage += "（";
        rMessage += m_strReason;
        rMessage += "）";
    }
    return TRUE;
}

void AfxThrowMemoryException() { throw new CMemoryException(); }

void AfxThrowFileException(int nCause, const char* pszFileName, const char* pszReason)
{
    throw new CFileException(nCause, pszFileName, pszReason);
}

void AfxThrowUserException() { throw new CUserException(); }

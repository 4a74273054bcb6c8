// SPDX-License-Identifier: Apache-2.0
// The framework's exceptions, thrown as C++ exceptions (by pointer to a heap
// object, as the class library does: the catcher calls Delete()).
#pragma once
#include "framework/Object.h"
#include "framework/String.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException() = default;
    ~CException() override = default;
    // The reason in words; FALSE when there is none.
    virtual BOOL GetErrorMessage(CString& rMessage) const;
    void Delete() { delete this; }
};

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    BOOL GetErrorMessage(CString& rMessage) const override;
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none, generic, fileNotFound, badPath, tooManyOpenFiles, accessDenied, invalidFile,
        removeCurrentDir, directoryFull, badSeek, hardIO, sharingViolation, lockViolation,
        diskFull, endOfFile
    };
    explicit CFileException(int nCause = none, const char* pszFileName = nullptr,
                            const char* pszReason = nullptr);
    BOOL GetErrorMessage(CString& rMessage) const override;
    int m_cause;
    CString m_strFileName;
    CString m_strReason;   // the system's own words, when it gave any
};

// Ends work that the user cancelled, or whose failure the user was told of
// already: whoever catches it shows no message.
class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowFileException(int nCause, const char* pszFileName = nullptr,
                                        const char* pszReason = nullptr);
[[noreturn]] void AfxThrowUserException();

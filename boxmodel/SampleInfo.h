// CSampleInfo: the sample-table record that every Parse of one scan shares.
#pragma once

class CSampleInfo {
public:
    CSampleInfo() = default;
    virtual ~CSampleInfo() = default;
    CSampleInfo(const CSampleInfo&) = delete;
    CSampleInfo& operator=(const CSampleInfo&) = delete;
};

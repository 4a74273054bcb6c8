// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/fields/FieldStop.h"

#include "boxmodel/fields/FieldText.h"

namespace {

// The reason alone, without where.
std::string ReasonText(const FIELD_STOP& s, bool bChinese)
{
    // Both numbers are turned into text before the reason is known. Reasons that do not use them
    // simply ignore the "0" of an unset field.
    const std::string a = DecimalText(s.nFirst), b = DecimalText(s.nSecond);
    switch (s.eWhy) {
    case EFieldStop::FieldPastFile:
        return bChinese ? s.strName + " 超出文件末尾" : s.strName + " runs past the end of the file";
    case EFieldStop::FieldPastBox:
        return bChinese ? s.strName + " 超出节点末尾" : s.strName + " runs past the box";
    case EFieldStop::DescriptorPastContainer:
        return bChinese ? s.strName + " 的长度 " + a + " 超出其容器" : s.strName + " length " + a + " runs past its container";
    case EFieldStop::VersionUnknown:
        return bChinese ? "版本 " + a + " 未知" : "version " + a + " is not known";
    case EFieldStop::FieldSizeUnknown:
        return bChinese ? "field_size " + a + " 不是 4、8 或 16" : "field_size " + a + " is not 4, 8 or 16";
    case EFieldStop::GroupingSizeUnknown:
        return bChinese ? "分组类型 '" + s.strName + "' 的条目大小未知"
                        : "the entries of grouping type '" + s.strName + "' have no known size";
    case EFieldStop::EntryPastFile:
        // nFirst is already counted from one, since StopAtEntry adds one to the index. Index 2 in
        // a table of 10 arrives as 3 and 10 and reads "entry 3 of 10", so nothing may be added
        // here.
        return bChinese ? "第 " + a + " 个条目（共 " + b + " 个）超出文件末尾" : "entry " + a + " of " + b + " runs past the end of the file";
    case EFieldStop::EntryPastBox:
        return bChinese ? "第 " + a + " 个条目（共 " + b + " 个）超出节点末尾" : "entry " + a + " of " + b + " runs past the box";
    case EFieldStop::NoIvSize:
        return bChinese ? "条目不合 0、8 或 16 字节的任何 IV 大小" : "the entries fit no IV size of 0, 8 or 16 bytes";
    case EFieldStop::IvSizeMismatch:
        return bChinese ? "条目不合 " + a + " 字节的 IV 大小" : "the entries do not fill the box with IVs of " + a + " bytes";
    case EFieldStop::FieldWidthUnknown:
        return bChinese ? s.strName + " 的大小 " + a + " 字节未知" : s.strName + " of " + a + " bytes is not known";
    case EFieldStop::ItemIdWidthUnknown:
        return bChinese ? "项目 ID 在 16 位和 32 位下都不合节点" : "the item IDs fill the box at neither 16 nor 32 bits";
    case EFieldStop::None:
        break;
    }
    // An empty reason comes from None or from a value without a case. A new EFieldStop value needs
    // a case above in both languages, or its message ends after the colon.
    return std::string();
}

}  // namespace

// Puts the place in front of the text from ReasonText. None is answered first with an empty
// string, so callers can test for emptiness and never see a place without a stop.
std::string FormatFieldStop(const FIELD_STOP& stop, int64_t nOffset, ETextLanguage eLanguage)
{
    if (stop.eWhy == EFieldStop::None) return std::string();
    bool bChinese = eLanguage == ETextLanguage::Chinese;
    std::string strWhy = ReasonText(stop, bChinese);
    if (bChinese) return "在偏移 " + SignedText(nOffset) + " 处中止：" + strWhy;
    return "stopped at offset " + SignedText(nOffset) + ": " + strWhy;
}

/*
 * Turns key codes and modifier sets into text. A key's name comes from a table of codes, with the
 * character of the same number as the fallback; a modifier set is spelt out bit by bit. Neither
 * function keeps any state or can fail.
 */
#include "core/keyboard/vkeys.h"

#include <array>

namespace {

struct KeyName {
    std::uint16_t code;
    const char* name;
};

// The codes that have a name; everything else is shown as its own character.
constexpr std::array<KeyName, 72> kKeyNames{{
    {1, "vk_LButton"},    {2, "vk_RButton"},   {3, "vk_Cancel"},      {4, "vk_MButton"},
    {8, "vk_Back"},       {9, "vk_Tab"},       {12, "vk_Clear"},      {13, "vk_Return"},
    {16, "vk_Shift"},     {17, "vk_Control"},  {18, "vk_Menu"},       {19, "vk_Pause"},
    {20, "vk_Capital"},   {27, "vk_Escape"},   {32, "vk_Space"},      {33, "vk_Prior"},
    {34, "vk_Next"},      {35, "vk_End"},      {36, "vk_Home"},       {37, "vk_Left"},
    {38, "vk_Up"},        {39, "vk_Right"},    {40, "vk_Down"},       {41, "vk_Select"},
    {42, "vk_Print"},     {43, "vk_Execute"},  {44, "vk_SnapShot"},   {45, "vk_Insert"},
    {46, "vk_Delete"},    {47, "vk_Help"},     {96, "vk_NumPad0"},    {97, "vk_NumPad1"},
    {98, "vk_NumPad2"},   {99, "vk_NumPad3"},  {100, "vk_NumPad4"},   {101, "vk_NumPad5"},
    {102, "vk_NumPad6"},  {103, "vk_NumPad7"}, {104, "vk_NumPad8"},   {105, "vk_NumPad9"},
    {106, "vk_Multiply"}, {107, "vk_vkAdd"},   {108, "vk_Separator"}, {109, "vk_Subtract"},
    {110, "vk_Decimal"},  {111, "vk_Divide"},  {112, "vk_F1"},        {113, "vk_F2"},
    {114, "vk_F3"},       {115, "vk_F4"},      {116, "vk_F5"},        {117, "vk_F6"},
    {118, "vk_F7"},       {119, "vk_F8"},      {120, "vk_F9"},        {121, "vk_F10"},
    {122, "vk_F11"},      {123, "vk_F12"},     {124, "vk_F13"},       {125, "vk_F14"},
    {126, "vk_F15"},      {127, "vk_F16"},     {128, "vk_F17"},       {129, "vk_F18"},
    {130, "vk_F19"},      {131, "vk_F20"},     {132, "vk_F21"},       {133, "vk_F22"},
    {134, "vk_F23"},      {135, "vk_F24"},     {144, "vk_NumLock"},   {145, "vk_Scroll"},
}};

// Indexed by bit number, so the order must follow the ShiftState flags: ssCtrl is 1 << 2 and its
// name is at index 2.
constexpr std::array<const char*, 8> kShiftNames{
    "ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble", "ssUnknown",
};

}  // namespace

// Code 13 is in the table and gives vk_Return; 65 is not and gives "A". The fallback uses only the
// low byte of the code.
QString VirtualKeyName(std::uint16_t key) {
    for (const KeyName& k : kKeyNames) {
        if (k.code == key) return QString::fromLatin1(k.name);
    }
    // Codes 128..255 come out as Latin-1 characters; only letters and digits matter here.
    return QString(QChar(char16_t(key & 0xFF)));
}

// Every name brings its own leading space, so ssShift with ssCtrl gives " ssShift ssCtrl" and an
// empty set gives an empty string. Text put before it needs no separator.
QString ShiftStateText(ShiftState state) {
    QString text;
    // The bound must match both the width of ShiftState and the length of kShiftNames.
    for (int bit = 0; bit < 8; ++bit) {
        if (state & (1u << bit)) {
            text += QLatin1Char(' ');
            text += QLatin1String(kShiftNames[bit]);
        }
    }
    return text;
}

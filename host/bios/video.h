// The video BIOS: the current mode, the equipment byte, the text cursor and the character
// services, shown on the host terminal. Text mode 3 keeps a cell grid of code page 437
// characters and attributes; in a graphics mode the pixels live in the graphics screen
// (graphics_screen.h) and the character service draws into it.
#ifndef HOST_BIOS_VIDEO_H_
#define HOST_BIOS_VIDEO_H_

#include <cstdint>

namespace bios {

constexpr uint8_t kTextMode = 3;       // 80-column colour text
constexpr uint8_t kMonoTextMode = 7;

// The console takes the terminal: from now on Show() draws on it, or without a terminal
// writes plain bytes to standard output. Before, the screen is kept but shown nowhere.
void AttachTerminal();

// What shows the screen, probed in this order by adapter detection.
enum class Display { kNone, kDesktop, kColorTerminal, kMonoTerminal };
Display ProbeDisplay();

uint8_t VideoMode();
// A text mode: leaves graphics if it is on, blanks the screen, cursor to the top left.
void SetVideoMode(uint8_t mode);
// Records a graphics mode whose screen gfx::Start has just set up; cursor to the top left.
void EnterGraphicsMode(uint8_t mode);

// 0040:0010 in the BIOS data area.
uint8_t EquipmentByte();
void SetEquipmentByte(uint8_t value);

int Rows();
int Columns();
int CursorRow();
int CursorColumn();
void SetCursor(int row, int column);
uint8_t AttributeAt(int row, int column);  // text mode; 7 in graphics

// Character services. Teletype moves the cursor, wraps after the last column, scrolls at
// the bottom, and treats CR, LF, BS and BEL as controls; every other byte is a glyph.
void WriteTeletype(uint8_t ch, uint8_t attribute);
// One glyph at the cursor, cursor unchanged (also draws into a graphics screen).
void WriteCharAtCursor(uint8_t ch, uint8_t attribute);
void Beep();
// Blanks the text screen in the attribute.
void ClearScreen(uint8_t attribute);
// Sends what changed on the screen to the terminal in one write.
void Show();

}  // namespace bios

#endif  // HOST_BIOS_VIDEO_H_

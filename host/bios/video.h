// The video BIOS: the current mode, the equipment byte, the text cursor and the character
// services, and the two screens it owns: the text screen of mode 3 (a cell grid of code page
// 437 characters and attributes) and, in a graphics mode, the graphics screen, which the
// graphics library draws into. Drawing only changes the screens; Show() brings what changed
// onto the terminal (or the window) in one piece.
#ifndef HOST_BIOS_VIDEO_H_
#define HOST_BIOS_VIDEO_H_

#include <cstdint>

#include "host/bios/screen/graphics_screen.h"

namespace bios {

constexpr uint8_t kTextMode = 3;  // 80-column colour text
constexpr uint8_t kMonoTextMode = 7;
// Equipment byte, initial video mode bits (4 and 5).
constexpr uint8_t kEquipmentVideoBits = 0x30;
constexpr uint8_t kEquipmentColor80 = 0x20;  // 80 x 25 colour
constexpr uint8_t kEquipmentMono80 = 0x30;   // 80 x 25 monochrome

// The console takes the screen: from now on Show() draws on the terminal, or without one
// writes plain bytes to standard output. Before, the screens are kept but shown nowhere.
void AttachTerminal();

// What can show the graphics screen, probed in this order by adapter detection.
enum class Display { kNone, kDesktop, kColorTerminal, kMonoTerminal };
Display ProbeDisplay();
// Tests replace the probe; nullptr puts the real one back.
void SetDisplayProbeForTesting(Display (*probe)());

uint8_t VideoMode();
bool InGraphicsMode();
// A text mode: leaves graphics if it is on, blanks the screen, cursor to the top left.
void SetVideoMode(uint8_t mode);
// A graphics mode of a driver: a new, blank graphics screen of the mode's size; text
// cursor to the top left.
void SetGraphicsMode(uint8_t mode, const GraphicsMode& screen);
// The graphics screen, for the graphics library to draw on (empty outside graphics).
GraphicsScreen& Graphics();

// 0040:0010 in the BIOS data area.
uint8_t EquipmentByte();
void SetEquipmentByte(uint8_t value);

int Rows();
int Columns();
void SetCursor(int row, int column);
uint8_t AttributeAt(int row, int column);  // text mode; 7 in graphics
// The attribute under the cursor, without asking the terminal where its cursor stands
// while nothing has been written.
uint8_t AttributeAtCursor();

// The teletype character service: moves the cursor, wraps after the last column, scrolls at
// the bottom of the text screen, and treats CR, LF, BS and BEL as controls; every other byte
// is a glyph. In graphics the glyph is drawn in 8 x 16 pixels; the picture never scrolls.
void WriteTeletype(uint8_t ch, uint8_t attribute);
// Blanks the text screen in the attribute, and what the terminal showed before with it.
void ClearScreen(uint8_t attribute);
// Sends what changed on the screen to the terminal in one write (or to the window).
void Show();
// The host error (errno) of the first write to the terminal that failed in a show since
// the last call; 0 when all went out.
int TakeWriteError();
// What the terminal shows was lost or its size changed: the screen takes the terminal's
// size and is painted again, whole.
void ShowAgain();

}  // namespace bios

#endif  // HOST_BIOS_VIDEO_H_

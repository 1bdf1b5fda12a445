/* Resource ids of the Lexidrop start screen.
 * Written by tools/make_pictures.py: change the generator and run it again, never this file.
 */
#ifndef LEXIDROP_RES_RESOURCE_H
#define LEXIDROP_RES_RESOURCE_H

/* Class icon of the start window. */
#define IDI_APP 128

/* Slide show frames, 349 x 202, 8 bits per pixel. The phase tables
 * name them by number. */
#define IDB_FRAME_129 129 /* phase 1: list with "Tabellenkalkulation" enlarged */
#define IDB_FRAME_130 130 /* phase 1: list with "E-Mail-Programm" enlarged */
#define IDB_FRAME_131 131 /* phase 1: list with "Webbrowser" enlarged */
#define IDB_FRAME_132 132 /* phase 2: translation popup over the word */
#define IDB_FRAME_133 133 /* phase 2: pointer on the word */
#define IDB_FRAME_134 134 /* phase 2: right mouse button lit */
#define IDB_FRAME_135 135 /* phase 2: pointer on the word and right button lit */
#define IDB_FRAME_136 136 /* phase 2: mouse and e-mail, no pointer */
#define IDB_FRAME_137 137 /* phase 4: get ready, background of the gesture choice */
#define IDB_FRAME_138 138 /* phase 3: further features, task bar icon lit */
#define IDB_FRAME_139 139 /* phase 3: further features, task bar icon dark */
#define IDB_FRAME_140 140 /* phase 1: list with "Textverarbeitung" enlarged */

/* Faces of the gesture buttons, 16 pixels high. The normal face's id
 * is also the button's command id. */
#define IDB_LABEL_SHIFTRIGHT_SELECTED 141
#define IDB_LABEL_MIDDLE_SELECTED 142
#define IDB_LABEL_RIGHT 143
#define IDB_LABEL_RIGHT_SELECTED 144
#define IDB_LABEL_SHIFTRIGHT 145
#define IDB_LABEL_MIDDLE 146

/* Tooltip texts of the gesture buttons (string table). */
#define IDS_TIP_RIGHT 1
#define IDS_TIP_SHIFTRIGHT 2
#define IDS_TIP_MIDDLE 3

#endif

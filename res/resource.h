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

/* The same frames and faces drawn at 125, 150, 175, 200 %: the set of scale i in that
 * list (100 % is 0) has the ids above plus i * IDB_SET_STEP. */
#define IDB_SET_STEP 1000
#define IDB_FRAME_129_125 1129
#define IDB_FRAME_130_125 1130
#define IDB_FRAME_131_125 1131
#define IDB_FRAME_132_125 1132
#define IDB_FRAME_133_125 1133
#define IDB_FRAME_134_125 1134
#define IDB_FRAME_135_125 1135
#define IDB_FRAME_136_125 1136
#define IDB_FRAME_137_125 1137
#define IDB_FRAME_138_125 1138
#define IDB_FRAME_139_125 1139
#define IDB_FRAME_140_125 1140
#define IDB_LABEL_SHIFTRIGHT_SELECTED_125 1141
#define IDB_LABEL_MIDDLE_SELECTED_125 1142
#define IDB_LABEL_RIGHT_125 1143
#define IDB_LABEL_RIGHT_SELECTED_125 1144
#define IDB_LABEL_SHIFTRIGHT_125 1145
#define IDB_LABEL_MIDDLE_125 1146
#define IDB_FRAME_129_150 2129
#define IDB_FRAME_130_150 2130
#define IDB_FRAME_131_150 2131
#define IDB_FRAME_132_150 2132
#define IDB_FRAME_133_150 2133
#define IDB_FRAME_134_150 2134
#define IDB_FRAME_135_150 2135
#define IDB_FRAME_136_150 2136
#define IDB_FRAME_137_150 2137
#define IDB_FRAME_138_150 2138
#define IDB_FRAME_139_150 2139
#define IDB_FRAME_140_150 2140
#define IDB_LABEL_SHIFTRIGHT_SELECTED_150 2141
#define IDB_LABEL_MIDDLE_SELECTED_150 2142
#define IDB_LABEL_RIGHT_150 2143
#define IDB_LABEL_RIGHT_SELECTED_150 2144
#define IDB_LABEL_SHIFTRIGHT_150 2145
#define IDB_LABEL_MIDDLE_150 2146
#define IDB_FRAME_129_175 3129
#define IDB_FRAME_130_175 3130
#define IDB_FRAME_131_175 3131
#define IDB_FRAME_132_175 3132
#define IDB_FRAME_133_175 3133
#define IDB_FRAME_134_175 3134
#define IDB_FRAME_135_175 3135
#define IDB_FRAME_136_175 3136
#define IDB_FRAME_137_175 3137
#define IDB_FRAME_138_175 3138
#define IDB_FRAME_139_175 3139
#define IDB_FRAME_140_175 3140
#define IDB_LABEL_SHIFTRIGHT_SELECTED_175 3141
#define IDB_LABEL_MIDDLE_SELECTED_175 3142
#define IDB_LABEL_RIGHT_175 3143
#define IDB_LABEL_RIGHT_SELECTED_175 3144
#define IDB_LABEL_SHIFTRIGHT_175 3145
#define IDB_LABEL_MIDDLE_175 3146
#define IDB_FRAME_129_200 4129
#define IDB_FRAME_130_200 4130
#define IDB_FRAME_131_200 4131
#define IDB_FRAME_132_200 4132
#define IDB_FRAME_133_200 4133
#define IDB_FRAME_134_200 4134
#define IDB_FRAME_135_200 4135
#define IDB_FRAME_136_200 4136
#define IDB_FRAME_137_200 4137
#define IDB_FRAME_138_200 4138
#define IDB_FRAME_139_200 4139
#define IDB_FRAME_140_200 4140
#define IDB_LABEL_SHIFTRIGHT_SELECTED_200 4141
#define IDB_LABEL_MIDDLE_SELECTED_200 4142
#define IDB_LABEL_RIGHT_200 4143
#define IDB_LABEL_RIGHT_SELECTED_200 4144
#define IDB_LABEL_SHIFTRIGHT_200 4145
#define IDB_LABEL_MIDDLE_200 4146

/* Tooltip texts of the gesture buttons (string table). */
#define IDS_TIP_RIGHT 1
#define IDS_TIP_SHIFTRIGHT 2
#define IDS_TIP_MIDDLE 3

#endif

/*
 * Holds the static vocabulary of process-file command words and a table of object shortcuts, and
 * hands both out as spans. Each WordEntry pairs the word as matched (lower case, ending in "=")
 * with a group name, the form an author types and a one-line summary. CommandHelp groups and
 * prints these entries in table order and finds a word by comparing it exactly with that matched
 * word. Group names are shared constants, so every entry of a group carries the same text, and
 * that text is what CommandHelp compares. Both tables are constexpr arrays, so the spans and any
 * entry pointer taken from them stay valid for the whole run.
 */
#include "core/runtime/CommandVocabulary.h"

#include "core/process/KindTable.h"

namespace kov::vocabulary {

namespace {

// The group named first in the table, so the reference opens with it, printed as "Window and
// objects". Its entries run from "caption=" to "tablefont=". Group texts are read as Latin-1 by
// CommandHelp and become the Markdown headings, so they must stay plain ASCII.
constexpr const char* kWindow = "window and objects";
// Second in the printed reference; its entries run from "cmdspec=" through "playstop=".
constexpr const char* kSystem = "files, text, processes and system";
// Third in the reference; its entries run from "mem0=" through "xinsert=", and many of their
// summaries name mem0 and mem22 as where results go.
constexpr const char* kMemories = "memories and computing";
// Holds "ifmemx=", "foreach=" and "replacestr=", whose arguments carry whole command strings;
// fourth in the reference.
constexpr const char* kLists = "list constructs";
// Holds "execqry=" through "delwork=". It prints before kDataSets because "execqry=" stands ahead
// of "db3file=" in the table, whatever the order of these declarations.
constexpr const char* kSqlRunner = "sql runner";
// Holds "db3file=" through "savecorr=", the sixth group printed.
constexpr const char* kDataSets = "data sets and tables";
// Holds "datctrl=", "iskov=", "nodupes=" and "archive=", the seventh group printed.
constexpr const char* kDataControl = "data control";
// Declared before kGrid, but its only entry, "makeprc=", stands last in the table, so the
// reference prints it last, after the grid group. Declaration order here has no effect on what is
// printed.
constexpr const char* kGenerator = "browse/edit generator";
// Holds "gridon=" through "gridqry=", the eighth group printed; the entries use G for the grid
// number in their forms.
constexpr const char* kGrid = "grid view";

// The entry order is the order of the reference: a group appears where its first entry stands, and
// the entries within a group keep their table order. Moving any one entry of a group ahead of
// every other group's entries moves that whole group earlier in the printed reference. word must
// be lower case and end in "=", since FindCommandWord lower-cases the typed key and compares
// exactly; an upper-case letter in word would make its entry unreachable. Forms and summaries are
// decoded as UTF-8 and may hold "|", which only the Markdown table escapes.
constexpr WordEntry kWords[] = {
    // Window, screen and objects.
    {"caption=", kWindow, "caption=text", "Sets the window's title to the text, trimmed."},
    {"cpyrit=", kWindow, "cpyrit=text",
     "Sets the caption of the screen's notice label to the text, as written."},
    {"winmin=", kWindow, "winmin=", "Minimises the window and titles it \"KOV \" and the process name."},
    {"winmax=", kWindow, "winmax=", "Maximises the window and titles it with the process name."},
    {"winnorm=", kWindow,
     "winnorm=", "Gives the window its normal size and titles it with the process name."},
    {"winmove=", kWindow, "winmove=left;top",
     "Moves the window (twips); an empty value keeps that coordinate. Saved with the screen."},
    {"winsize=", kWindow, "winsize=height;width",
     "Resizes the window and its panels (twips); an empty value keeps that dimension. Saved with the "
     "screen."},
    {"winfresh=", kWindow, "winfresh=", "Redraws everything by sizing the window to 100 by 100 and back."},
    {"winvis=", kWindow, "winvis=", "Toggles the window's visibility, then pauses 100 ms."},
    {"winimg=", kWindow, "winimg=file",
     "Loads a picture as the window background; with no file an open dialog asks for one."},
    {"wintrans=", kWindow, "wintrans=n",
     "Sets the window's opacity from 1 (clear) to 255 (opaque); other values mean 255."},
    {"stayontop=", kWindow, "stayontop=", "Toggles keeping the window above all others."},
    {"tray=", kWindow,
     "tray=", "Titles the window with the process name and sends it to the notification area."},
    {"tips=", kWindow, "tips=", "Toggles the objects' tool tips."},
    {"ctrlbox=", kWindow, "ctrlbox=", "Shows or hides the control-box panel near the window's bottom edge."},
    {"scrollon=", kWindow, "scrollon=", "Shows both scroll bars."},
    {"scrolloff=", kWindow, "scrolloff=", "Hides both scroll bars."},
    {"vscrollon=", kWindow, "vscrollon=", "Shows the vertical scroll bar."},
    {"vscrolloff=", kWindow, "vscrolloff=", "Hides the vertical scroll bar."},
    {"hscrollon=", kWindow, "hscrollon=", "Shows the horizontal scroll bar."},
    {"hscrolloff=", kWindow, "hscrolloff=", "Hides the horizontal scroll bar."},
    {"banon=", kWindow, "banon=n;text",
     "Scrolls a banner through label n: the text, a file's text, or \"open\" to choose a file."},
    {"banoff=", kWindow, "banoff=", "Stops the banner and gives its label back its caption."},
    {"butnon=", kWindow, "butnon=n", "Shows button n."},
    {"butnoff=", kWindow, "butnoff=n", "Hides button n."},
    {"butnpop=", kWindow, "butnpop=n", "Toggles the visibility of button n."},
    {"texton=", kWindow, "texton=n", "Shows text box n."},
    {"textoff=", kWindow, "textoff=n", "Hides text box n."},
    {"textpop=", kWindow, "textpop=n", "Toggles the visibility of text box n."},
    {"labelon=", kWindow, "labelon=n", "Shows label n."},
    {"labeloff=", kWindow, "labeloff=n", "Hides label n."},
    {"labelpop=", kWindow, "labelpop=n", "Toggles the visibility of label n."},
    {"imageon=", kWindow, "imageon=n", "Shows image button n."},
    {"imageoff=", kWindow, "imageoff=n", "Hides image button n."},
    {"imagepop=", kWindow, "imagepop=n", "Toggles the visibility of image button n."},
    {"combon=", kWindow, "combon=n", "Shows combo box n."},
    {"comboff=", kWindow, "comboff=n", "Hides combo box n."},
    {"combpop=", kWindow, "combpop=n", "Toggles the visibility of combo box n."},
    {"passon=", kWindow, "passon=", "Shows the password box."},
    {"passoff=", kWindow, "passoff=", "Hides the password box."},
    {"passpop=", kWindow, "passpop=", "Toggles the visibility of the password box."},
    {"passmove=", kWindow, "passmove=left;top", "Moves the password box (twips)."},
    {"passsize=", kWindow, "passsize=height;width", "Resizes the password box (twips)."},
    {"passfoc=", kWindow, "passfoc=", "Puts the focus in the password box."},
    {"setfoc=", kWindow, "setfoc=n", "Puts the focus in text box n."},
    {"textclr=", kWindow, "textclr=n", "Empties text box n, keeping its colour and font."},
    {"textattr=", kWindow, "textattr=n;attribute;value",
     "Changes the font name, size, bold, under, italic, back or fore colour of text box n."},
    {"combclr=", kWindow, "combclr=n",
     "Empties combo box n (items and text) and makes it the current combo."},
    {"comb2=", kWindow, "comb2=n[;k]", "Copies the text of combo box n into mem0, or into text box k."},
    {"combfrom=", kWindow, "combfrom=n[;k]",
     "Adds mem0, or the text of text box k, as an item of combo box n."},
    {"combsave=", kWindow, "combsave=n[;file]",
     "Writes the items of combo box n to a file, one per line; without a file a save dialog asks."},
    {"combin=", kWindow, "combin=n;file",
     "Fills combo box n with the lines of a file, last line first (\"open\" to choose the file)."},
    {"reclist2=", kWindow, "reclist2=target;separator",
     "Cuts mem0 at the separator (\"&\" for the bar) into combk's items or at textk's caret."},
    {"seltext=", kWindow, "seltext=n",
     "Makes text box n the current one (used by textqry=, exqry= and datetime=)."},
    {"selcomb=", kWindow, "selcomb=n",
     "Makes combo box n the current one (used by db2comb= and the list commands)."},
    {"selimg=", kWindow, "selimg=n", "Makes image button n the current one."},
    {"selpic=", kWindow, "selpic=n", "Makes picture box n the current one."},
    {"selview=", kWindow, "selview=n", "Makes grid n the current one."},
    {"seltree=", kWindow, "seltree=n", "Makes data tree n the current one."},
    {"selgrid=", kWindow, "selgrid=n or combk",
     "Makes grid n, or the grid numbered by combo k's text, the current one."},
    {"imgin=", kWindow, "imgin=n;source",
     "Loads a picture file or a built-in icon name (\"open\" to choose) into image n; source in mem0."},
    {"funckey=", kWindow, "funckey=n;commands", "Binds a command list to function key n (1 to 12)."},
    {"moveit=", kWindow, "moveit=", "Toggles the designer's move mode."},
    {"getspec=", kWindow, "getspec=n;kind",
     "Reads the spec line of object n of a four-letter kind (butn, text, labl, ...) into mem0."},
    {"morph=", kWindow, "morph=n;kind",
     "Applies the spec line held in mem0 to existing object n of the kind (the designer's edit)."},
    {"delobj=", kWindow, "delobj=n;kind",
     "Deletes object n of the kind from the screen and from the saved process; empties mem0."},
    {"savescreen=", kWindow, "savescreen=", "Writes the screen back to its process file."},
    {"saveprocess=", kWindow,
     "saveprocess=", "Writes the screen back to its process file (same as savescreen=)."},
    {"datetime=", kWindow, "datetime=n;date or time;format",
     "Shows the date or time picker by text box n; the chosen value goes there, or to mem0 for n = 0."},
    {"protosend=", kWindow, "protosend=text",
     "Puts the text, trimmed, into the screen's link text box for other processes."},
    {"tablergb=", kWindow, "tablergb=i;n;m",
     "Shows colour i of the colour table: its name in label n, its colour in label m; name to mem0."},
    {"tablefont=", kWindow, "tablefont=i;n", "Shows installed font i in label n; its name to mem0."},

    // Files, text, processes and the system.
    {"cmdspec=", kSystem, "cmdspec=label|commands",
     "Appends a labelled command list to the command table that cmd= runs."},
    {"postspec=", kSystem, "postspec=commands", "Appends a command list to run when the runtime ends."},
    {"cmd=", kSystem, "cmd=n or label",
     "Runs command-table entry n, or every entry whose label occurs in the argument."},
    {"xrun=", kSystem, "xrun=lines", "Runs each line of the argument as a command list."},
    {"filerun=", kSystem, "filerun=file", "Runs each non-empty line of a file as a command list."},
    {"textrun=", kSystem, "textrun=n", "Runs each line of text box n as commands."},
    {"xbat=", kSystem, "xbat=file",
     "Runs the lines of a file as command lists up to the first empty line (at most 1,000)."},
    {"timeout=", kSystem, "timeout=minutes.seconds;commands",
     "Waits (0.3 is 30 seconds, 2 is two minutes) while the screen stays live, then runs the commands (\"/\" "
     "between them)."},
    {"pause=", kSystem, "pause=seconds",
     "Sleeps for the seconds (fractions allowed) without handling screen events."},
    {"start=", kSystem, "start=folder", "Opens or starts every file of the folder."},
    {"browser=", kSystem, "browser=file",
     "Shows a file with the viewer chosen by its extension in kovinit.txt, else the system's."},
    {"help=", kSystem, "help=", "Opens the help document."},
    {"about=", kSystem, "about=", "Shows the information box about the runtime."},
    {"msgbox=", kSystem, "msgbox=text, n or file",
     "Shows a message: the text (\"\\n \" breaks lines, \"@@\" protects a number), text box n's text or a "
     "file's text."},
    {"inbox=", kSystem, "inbox=prompt",
     "Asks for a text in an input box titled by mem0 (or \"KOV Input\"); the answer goes to mem0."},
    {"inputbox=", kSystem, "inputbox=prompt", "Same as inbox=."},
    {"promptin=", kSystem, "promptin=text or n",
     "Sets [prompt], the file-dialog filter or input prompt; \"@@\" stands for the bar."},
    {"phone=", kSystem, "phone=number", "Asks the system to place a telephone call to the number."},
    {"user=", kSystem, "user=name", "Sets [user] (lower case) when the name is not empty."},
    {"userpw=", kSystem, "userpw=password", "Sets [userpw] (lower case) when the password is not empty."},
    {"password=", kSystem, "password=text", "Sets [password] when the text is not empty."},
    {"passclr=", kSystem, "passclr=", "Empties the password box and [password]."},
    {"kill=", kSystem, "kill=file;file... or n",
     "Deletes the files named (or listed in text box n); missing ones are ignored."},
    {"copy=", kSystem, "copy=from;to", "Copies a file (either name may be a text box number)."},
    {"ren=", kSystem, "ren=from;to", "Renames a file (either name may be a text box number)."},
    {"append=", kSystem, "append=target;file;file...",
     "Appends the text of each existing file, plus a line break, to the target file."},
    {"parspec=", kSystem, "parspec=path", "Splits a path into [drive], [path], [root], [name] and [extent]."},
    {"xquit=", kSystem, "xquit=[force, logoff, reboot or shutdown]",
     "Ends the runtime; with an argument ends the logon or restarts or shuts down the machine."},
    {"quit=", kSystem, "quit=", "Runs the end lists and ends the runtime."},
    {"logoff=", kSystem, "logoff=", "Ends the user's logon."},
    {"forcelogoff=", kSystem, "forcelogoff=", "Ends the user's logon forcibly."},
    {"fonts=", kSystem, "fonts=", "Opens the font dialog."},
    {"colors=", kSystem, "colors=", "Opens the colour dialog."},
    {"open=", kSystem, "open=", "Opens the open-file dialog; the chosen path goes to mem0."},
    {"printers=", kSystem, "printers=", "Opens the printer dialog."},
    {"plays=", kSystem, "plays=file",
     "Plays a sound or video file; with no file an open dialog asks for one."},
    {"playwave=", kSystem, "playwave=[n;]file",
     "Starts a wave sound, then with n pauses briefly (n x 10,000 empty turns)."},
    {"playloop=", kSystem, "playloop=file", "Plays a wave sound in a loop until playstop=."},
    {"playstop=", kSystem, "playstop=", "Stops the wave sound."},

    // Memories and computing.
    {"mem0=", kMemories, "mem0=value",
     "Sets mem0 to @@text, textk's text, a file's whole text (\"open\" to choose one) or the text itself."},
    {"mem0in=", kMemories, "mem0in=value", "Same as mem0=."},
    {"mem0out=", kMemories, "mem0out=target", "Writes mem0 like mvarout=0;target."},
    {"mvarin=", kMemories, "mvarin=n;source",
     "Sets memory n (1 to 21) from @@text, textk, combk, date, time, a file or the text."},
    {"mvarout=", kMemories, "mvarout=n;target",
     "Writes memory n (0 to 22) to clip, to a file chosen by save, or to the named file with a line break."},
    {"textin=", kMemories, "textin=n;source",
     "Inserts a value (sources as for mvarin=) at the caret of text box n."},
    {"labelin=", kMemories, "labelin=n;source",
     "Sets the caption of label n to a value (sources as for mvarin=); saved with the screen."},
    {"textout=", kMemories, "textout=n;target",
     "Sends the text of text box n to mem0, to combk's items, to a file chosen by save, or to a file."},
    {"recdat=", kMemories, "recdat=value",
     "Sets the record line and mem0 to a value (sources as for mem0=)."},
    {"hashkey=", kMemories, "hashkey=value",
     "Puts the numeric digest of a value (sources as for mem0=) into mem0 and mem22; @@text is kept as is."},
    {"compute=", kMemories, "compute=expression[;format]",
     "Evaluates an arithmetic expression into mem0 and mem22, with a \"#0.00\" style picture if given."},
    {"date+=", kMemories, "date+=days[;yyyy-mm-dd]",
     "Adds days (may be negative) to today or to the date given; \"yyyy-mm-dd\" into mem0 and mem22."},
    {"string=", kMemories, "string=text;length",
     "Lower-cases the text and pads it with blanks or cuts it to the length; into mem0 and mem22."},
    {"replace=", kMemories, "replace=text;find;replacement",
     "Lower-cases, then replaces every find in the text (\"crlf\" is a line break); into mem0 and mem22."},
    {"replacecr=", kMemories, "replacecr=[n]", "Turns \" \\n \" into line breaks in text box n, or in mem0."},
    {"serialno=", kMemories, "serialno=text",
     "Makes a stamp of the text, the time, a random letter and the date; into mem0 and mem22."},
    {"create=", kMemories, "create=table",
     "Puts the table's CREATE statement from the current data set into mem0 and mem22."},
    {"insert=", kMemories, "insert=table;select",
     "Makes one insert statement per row of the select, for copying rows; into mem0 and mem22."},
    {"xinsert=", kMemories, "xinsert=table;select", "Same as insert=."},

    // Constructs over whole command strings ("getlist=" is reached by its family test).
    {"ifmemx=", kLists, "ifmemx=op;value;then;else",
     "Compares mem0 (trimmed, lower case) with the value by = < > <= >= != == (contains) =! (inside); runs "
     "then or else (\"/\" between lists)."},
    {"foreach=", kLists, "foreach=list;commands or n;commands",
     "Runs the commands once per item of the list (a text, a file or text box n) with the item in mem22."},
    {"replacestr=", kLists, "replacestr=target;find;replace",
     "Replaces every find in text box n, or in the memory named by the target (mem0, mem1 ... mem22, list)."},

    // Data access.
    {"execqry=", kSqlRunner, "execqry=SQL, file or n",
     "Runs SQL (the text, a file's text or text box n's text) on the current data set; first output line "
     "into mem0."},
    {"query2=", kSqlRunner, "query2=kindn;SQL or file",
     "Runs SQL and puts the output lines into combo n (comb), grid n (grid, view) or text box n (text)."},
    {"exqry=", kSqlRunner, "exqry=n;m", "Explains the query of text box n into text box m."},
    {"textqry=", kSqlRunner, "textqry=n;target",
     "Runs the SQL of text box n into a target: combk, gridk, datak or text (back into box n)."},
    {"delwork=", kSqlRunner, "delwork=", "Toggles removing the SQL work files when the runtime ends."},
    {"db3file=", kDataSets, "db3file=path or combk",
     "Makes a data set file current (a relative name is taken from the program folder)."},
    {"db3make=", kDataSets, "db3make=[combk]",
     "Chooses or creates a data set in a file dialog and makes it current; name to mem0 (and combo k)."},
    {"seltable=", kDataSets, "seltable=name, textk or combk", "Sets the current table [table]."},
    {"tablekey=", kDataSets, "tablekey=column", "Names the key column that savecorr= uses."},
    {"tablelist=", kDataSets,
     "tablelist=", "Lists the columns of [table] into the SQL work files (first line into mem0)."},
    {"droptable=", kDataSets, "droptable=", "Drops [table] after a yes/no question."},
    {"addfield=", kDataSets,
     "addfield=", "Asks for a column name and adds it to [table] as text, after a yes/no question."},
    {"renametable=", kDataSets,
     "renametable=", "Asks for a new name and renames [table], after a yes/no question."},
    {"csvimport=", kDataSets, "csvimport=", "Imports a CSV file chosen in a dialog into [table]."},
    {"csvexport=", kDataSets, "csvexport=[SQL or n]",
     "Writes the rows of a query (default: all of [table]) as CSV to a file chosen in a save dialog."},
    {"dbload=", kDataSets,
     "dbload=", "Loads the tables and columns of the current data set for the data trees."},
    {"db2comb=", kDataSets, "db2comb=", "Lists the tables of the current data set in the current combo box."},
    {"getsetlist=", kDataSets, "getsetlist=n",
     "Lists the record sets registered in the data set's RecordSets table in combo box n."},
    {"regrecspec=", kDataSets,
     "regrecspec=", "Registers [table] in the data set's RecordSets table (made when missing)."},
    {"savecorr=", kDataSets,
     "savecorr=", "Inserts one record into [table] from the text boxes, in column order."},
    {"datctrl=", kDataControl, "datctrl=n;action[;m]",
     "Drives data control n: first, last, next, prior, dbfind;m, add, update, delete, view;m or grid;m."},
    {"iskov=", kDataControl,
     "iskov=", "Toggles leaving the first (record id) column out of data-control adds and updates."},
    {"nodupes=", kDataControl, "nodupes=", "Toggles refusing data-control adds whose title already exists."},
    {"archive=", kDataControl, "archive=", "Toggles marking deleted records instead of removing them."},
    // Grids: every word beginning "grid" or "view" reaches the grid family; G numbers a grid.
    {"gridon=", kGrid, "gridon=G", "Shows grid G."},
    {"gridoff=", kGrid, "gridoff=G", "Hides grid G."},
    {"gridpop=", kGrid, "gridpop=G", "Toggles the visibility of grid G."},
    {"gridsel=", kGrid, "gridsel=G", "Makes grid G the current one."},
    {"gridedit=", kGrid, "gridedit=G", "Toggles whether the cells of grid G can be edited in place."},
    {"gridedset=", kGrid, "gridedset=G", "Toggles whether the cells of grid G can be edited in place."},
    {"gridmake=", kGrid, "gridmake=gridspec=...", "Creates a grid from a whole spec line (taken lower-cased)."},
    {"gridfromfile=", kGrid, "gridfromfile=G;file",
     "Fills grid G from a result file: a title line and rows of comma-separated cells."},
    {"gridin=", kGrid, "gridin=G;file", "Fills grid G from a result file, as gridfromfile=."},
    {"gridfill=", kGrid, "gridfill=G", "Fills grid G with every row of the table named in mem0; sets [table]."},
    {"gridfrtable=", kGrid, "gridfrtable=G", "Fills grid G with every row of the table named in mem0, as gridfill=."},
    {"grid2text=", kGrid, "grid2text=G;T", "Copies the selected row of grid G into text boxes T, T+1, ..."},
    {"grid2txt=", kGrid, "grid2txt=G;T", "Puts every data cell of grid G into text box T, one per line."},
    {"grid2cmb=", kGrid, "grid2cmb=G;C",
     "Puts every data cell of grid G at the top of combo box C: row 1 ends first, its columns reversed."},
    {"grid2mult=", kGrid, "grid2mult=separator",
     "Joins the selected row of the current grid into mem0; \"@\" stands for a bar, \"$\" for a comma."},
    {"grid2clip=", kGrid, "grid2clip=G", "Puts a picture of grid G on the clipboard."},
    {"gridprint=", kGrid, "gridprint=G",
     "Prints the cells of grid G on a printer chosen in the dialog (a name ending .pdf writes that file)."},
    {"grid2detail=", kGrid, "grid2detail=N", "Shows in data control N the record that mem0 finds."},
    {"gridqry=", kGrid, "gridqry=G;SQL or file",
     "Runs the statement (or a file's), its word TABLE standing for [table], and fills grid G."},
    {"makeprc=", kGenerator,
     "makeprc=", "Writes a browse/edit process for [table] ([table]MK.prc) and starts it."},
};

// Fourteen pairs, each of a four-letter key with "=" and a whole object spec line. Each spec line
// starts with its spec keyword and "=", followed by comma-separated values kept exactly as
// written, including spaces inside values and the bars that close command lists.
constexpr ShortcutEntry kShortcuts[] = {
    {"butn=",
     "butnspec=button,displays a message,IF Check,green,tahoma,9,-1, 400,4000,1900,400,checkval=1;msgbox="
     "Message|,|"},
    {"pict=",
     "picspec=picture, gray, red, tahoma, 16, -1, 0, 0, 600,600,1700,1200,, commandstring|, commandstring|,"
     "picbox tip ,,|"},
    {"list=",
     "listbspec=listbox,yellow,black,tahoma,10,-1 ,10,10,10,400,600,2500,2200,0,explorer.exe,notepad.exe,"
     "calc.exe,watsa yo,"},
    {"text=",
     "txtspec=text,Enter commandsk,green,black,tahoma,9,-1,0,0, 250,6000,1000,1000,0,0,-1,2,,*,textrun=1;||,"
     "1,ColorName,lnam,yo"},
    {"datc=", "tdatspec=data control,admin.db3,journal,rsid,name,1,1,4,12,1,1,select * from journal|"},
    {"comb=",
     "combspec=combo,green,Black,Times New Roman,9, 1,0,    300,6000,2700,2800,,,||mssgbox=text mem1|"},
    {"grid=",
     "gridspec=data grid,green,black,tahoma,-1,0,0,   600,600,3600,2500, green,black,&H00C0C0FF&,&H0000FF00&,"
     "&H00BBFDFD&,&H00B5F7C6&,&H00C000C0&,0,commandstring=colclick,commandstring|doubleClick|,gridbox "
     "tip,,|"},
    {"chec=",
     "checkspec=checkbox,Message,teal,yellow,impact,14,14,0,0,0, "
     "400,600,5000,1600,0,0,popscreen=checkbox;1;1|,"
     "commandstring| Shift Right-click|,commandstring| Right-click|,CheckBox tips,,|"},
    {"optn=",
     "optionspec=optionbox,Option One,darksalmon,teal,impact,14,0,0,0,0,400,600,3000,800,0,0,Shift "
     "left-click|,Shift Right-click|, Right-click|,Option tip,,|"},
    {"slid=", "slidespec=slider,280,600,1000,2000,1, 255, 1, 20, 1, 255,wintrans=mem0|,change value, ,|"},
    {"tree=",
     "treespec=datatree,yellow,black,800,4000,1000,2000,blue,green,22,8,10,PIC,1.2,-1,notepad.exe,calc.exe,"
     "explorer.exe,Right-click to view document,,"},
    {"labl=", "lblspec=label,Sample Label,red,Tahoma,14,-1,black,0,0,300,4000,2500,2000|"},
    {"imag=", "imgspec=image,Save to file ,   400,6600,2200,400,,1,SAVE,,,"},
    {"webo=",
     "webspec=web object,cornsilk,700,6000,1400,2000,grafics\\bkgold1000.jpg, line,tahoma,10,-1,url,cornsilk,"
     "teal,tahoma,9,0,title,turquoise,ms sans serif,8,0,webrest=1|,websize=1;9000;10000|webpos=1;600;600|,"
     "right-click to expand shift-left-click to retore,0"},
};

}  // namespace

// The span covers the whole constexpr array, so its size is fixed at compile time and entry
// pointers taken from it remain valid for the program's life.
std::span<const WordEntry> Words() {
    return kWords;
}
// Like Words, a fixed span over the static shortcut array.
std::span<const ShortcutEntry> Shortcuts() {
    return kShortcuts;
}

// Returns the reference from ObjectKeyText unchanged, adding no text of its own.
const QString& SpecKeywordList() {
    return ObjectKeyText();
}

// Returns the reference from KindWordText unchanged, adding no text of its own.
const QString& ObjectKindList() {
    return KindWordText();
}

}  // namespace kov::vocabulary

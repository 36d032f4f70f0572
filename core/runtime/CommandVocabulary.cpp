#include "core/runtime/CommandVocabulary.h"

#include "core/process/KindTable.h"

namespace kov::vocabulary {

namespace {

constexpr const char* kWindow = "window and objects";
constexpr const char* kSystem = "files, text, processes and system";
constexpr const char* kMemories = "memories and computing";
constexpr const char* kLists = "list constructs";
constexpr const char* kSqlRunner = "sql runner";
constexpr const char* kDataSets = "data sets and tables";
constexpr const char* kDataControl = "data control";
constexpr const char* kGenerator = "browse/edit generator";

constexpr WordEntry kWords[] = {
    // Window, screen and objects.
    {"caption=", kWindow},
    {"cpyrit=", kWindow},
    {"winmin=", kWindow},
    {"winmax=", kWindow},
    {"winnorm=", kWindow},
    {"winmove=", kWindow},
    {"winsize=", kWindow},
    {"winfresh=", kWindow},
    {"winvis=", kWindow},
    {"winimg=", kWindow},
    {"wintrans=", kWindow},
    {"stayontop=", kWindow},
    {"tray=", kWindow},
    {"tips=", kWindow},
    {"ctrlbox=", kWindow},
    {"scrollon=", kWindow},
    {"scrolloff=", kWindow},
    {"vscrollon=", kWindow},
    {"vscrolloff=", kWindow},
    {"hscrollon=", kWindow},
    {"hscrolloff=", kWindow},
    {"banon=", kWindow},
    {"banoff=", kWindow},
    {"butnon=", kWindow},
    {"butnoff=", kWindow},
    {"butnpop=", kWindow},
    {"texton=", kWindow},
    {"textoff=", kWindow},
    {"textpop=", kWindow},
    {"labelon=", kWindow},
    {"labeloff=", kWindow},
    {"labelpop=", kWindow},
    {"imageon=", kWindow},
    {"imageoff=", kWindow},
    {"imagepop=", kWindow},
    {"combon=", kWindow},
    {"comboff=", kWindow},
    {"combpop=", kWindow},
    {"passon=", kWindow},
    {"passoff=", kWindow},
    {"passpop=", kWindow},
    {"passmove=", kWindow},
    {"passsize=", kWindow},
    {"passfoc=", kWindow},
    {"setfoc=", kWindow},
    {"textclr=", kWindow},
    {"textattr=", kWindow},
    {"combclr=", kWindow},
    {"comb2=", kWindow},
    {"combfrom=", kWindow},
    {"combsave=", kWindow},
    {"combin=", kWindow},
    {"reclist2=", kWindow},
    {"seltext=", kWindow},
    {"selcomb=", kWindow},
    {"selimg=", kWindow},
    {"selpic=", kWindow},
    {"selview=", kWindow},
    {"seltree=", kWindow},
    {"selgrid=", kWindow},
    {"imgin=", kWindow},
    {"funckey=", kWindow},
    {"moveit=", kWindow},
    {"getspec=", kWindow},
    {"morph=", kWindow},
    {"delobj=", kWindow},
    {"savescreen=", kWindow},
    {"saveprocess=", kWindow},
    {"datetime=", kWindow},
    {"protosend=", kWindow},
    {"tablergb=", kWindow},
    {"tablefont=", kWindow},

    // Files, text, processes and the system.
    {"cmdspec=", kSystem},
    {"postspec=", kSystem},
    {"cmd=", kSystem},
    {"xrun=", kSystem},
    {"filerun=", kSystem},
    {"textrun=", kSystem},
    {"xbat=", kSystem},
    {"timeout=", kSystem},
    {"pause=", kSystem},
    {"start=", kSystem},
    {"browser=", kSystem},
    {"help=", kSystem},
    {"about=", kSystem},
    {"msgbox=", kSystem},
    {"inbox=", kSystem},
    {"inputbox=", kSystem},
    {"promptin=", kSystem},
    {"phone=", kSystem},
    {"user=", kSystem},
    {"userpw=", kSystem},
    {"password=", kSystem},
    {"passclr=", kSystem},
    {"kill=", kSystem},
    {"copy=", kSystem},
    {"ren=", kSystem},
    {"append=", kSystem},
    {"parspec=", kSystem},
    {"xquit=", kSystem},
    {"quit=", kSystem},
    {"logoff=", kSystem},
    {"forcelogoff=", kSystem},
    {"fonts=", kSystem},
    {"colors=", kSystem},
    {"open=", kSystem},
    {"printers=", kSystem},
    {"plays=", kSystem},
    {"playwave=", kSystem},
    {"playloop=", kSystem},
    {"playstop=", kSystem},

    // Memories and computing.
    {"mem0=", kMemories},
    {"mem0in=", kMemories},
    {"mem0out=", kMemories},
    {"mvarin=", kMemories},
    {"mvarout=", kMemories},
    {"textin=", kMemories},
    {"labelin=", kMemories},
    {"textout=", kMemories},
    {"recdat=", kMemories},
    {"hashkey=", kMemories},
    {"compute=", kMemories},
    {"date+=", kMemories},
    {"string=", kMemories},
    {"replace=", kMemories},
    {"replacecr=", kMemories},
    {"serialno=", kMemories},
    {"create=", kMemories},
    {"insert=", kMemories},
    {"xinsert=", kMemories},

    // Constructs over whole command strings ("getlist=" is reached by its family test).
    {"ifmemx=", kLists},
    {"foreach=", kLists},
    {"replacestr=", kLists},

    // Data access.
    {"execqry=", kSqlRunner},
    {"query2=", kSqlRunner},
    {"exqry=", kSqlRunner},
    {"textqry=", kSqlRunner},
    {"delwork=", kSqlRunner},
    {"db3file=", kDataSets},
    {"db3make=", kDataSets},
    {"seltable=", kDataSets},
    {"tablekey=", kDataSets},
    {"tablelist=", kDataSets},
    {"droptable=", kDataSets},
    {"addfield=", kDataSets},
    {"renametable=", kDataSets},
    {"csvimport=", kDataSets},
    {"csvexport=", kDataSets},
    {"dbload=", kDataSets},
    {"db2comb=", kDataSets},
    {"getsetlist=", kDataSets},
    {"regrecspec=", kDataSets},
    {"savecorr=", kDataSets},
    {"datctrl=", kDataControl},
    {"iskov=", kDataControl},
    {"nodupes=", kDataControl},
    {"archive=", kDataControl},
    {"makeprc=", kGenerator},
};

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

std::span<const WordEntry> Words() {
    return kWords;
}
std::span<const ShortcutEntry> Shortcuts() {
    return kShortcuts;
}

const QString& SpecKeywordList() {
    return ObjectKeyText();
}

const QString& ObjectKindList() {
    return KindWordText();
}

}  // namespace kov::vocabulary

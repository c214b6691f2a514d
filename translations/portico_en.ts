<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CAboutDlg</name>
    <message>
        <location filename="../app/ui/CAboutDlg.cpp" line="+34"/>
        <source>关于 Portico</source>
        <translation>About Portico</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Gantry 2.0 版</source>
        <translation>Gantry version 2.0</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>设置文件：</source>
        <translation>Settings file:</translation>
    </message>
</context>
<context>
    <name>CPageAllDevice</name>
    <message>
        <location filename="../app/ui/CPageAllDevice.cpp" line="+36"/>
        <source>刷新时间设置：</source>
        <translation>Refresh time:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>立即生效</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>刷新时间不能为空!</source>
        <translation>The refresh time must not be empty!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>刷新时间必须大于3秒，小于10秒</source>
        <translation>The refresh time must be more than 3 and less than 10 seconds</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>刷新时间已设置!</source>
        <translation>Refresh time set!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>CPasswordsDlg</name>
    <message>
        <location filename="../app/ui/CPasswordsDlg.cpp" line="+19"/>
        <source>无法连接系统的密码存储，密码不能长期保存。可以只在本次运行中把密码保存在内存里。</source>
        <translation>The system&apos;s password store is unreachable, so passwords cannot be saved. They can be kept in memory for this run only.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>密码只保存在本次运行的内存中，程序退出后即丢失。</source>
        <translation>The passwords are kept in memory for this run only and are lost when the program exits.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>仅在本次运行中保存（内存）</source>
        <translation>Keep for this run only (in memory)</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>默认密码</source>
        <translation>Default passwords</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>密码保存失败!</source>
        <translation>Could not save the passwords!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>CPorticoApp</name>
    <message>
        <location filename="../app/CPorticoApp.cpp" line="+46"/>
        <source>初始化配置错误!</source>
        <translation>Could not initialise the settings!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>错误</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>CPorticoDlg</name>
    <message>
        <location filename="../app/ui/CPorticoDlg.cpp" line="+140"/>
        <source>关于 Portico(&amp;A)...</source>
        <translation>&amp;About Portico...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>默认密码(&amp;P)...</source>
        <translation>Default &amp;passwords...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>按IP搜索(&amp;I)...</source>
        <translation>Search by &amp;IP...</translation>
    </message>
</context>
<context>
    <name>CSearchAddressesDlg</name>
    <message>
        <location filename="../app/ui/CSearchAddressesDlg.cpp" line="+18"/>
        <source>可输入单个IP、IP范围或网段，例如 192.168.1.20、192.168.1.1-192.168.1.254 或 192.168.4.0/22，最多1024个地址。</source>
        <translation>Enter one IP, an IP range or a network, e.g. 192.168.1.20, 192.168.1.1-192.168.1.254 or 192.168.4.0/22; at most 1024 addresses.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>起始IP不能大于结束IP!</source>
        <translation>The start IP must not be above the end IP!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>地址太多，一次最多搜索1024个地址（/22）!</source>
        <translation>Too many addresses: at most 1024 (/22) per search!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>只能搜索单播地址!</source>
        <translation>Only unicast addresses can be searched!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>请输入正确的IP地址、IP范围或网段!</source>
        <translation>Enter a valid IP address, IP range or network!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>按IP搜索</source>
        <translation>Search by IP</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IP地址：</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>ChangeVerification</name>
    <message>
        <location filename="../app/ChangeVerification.cpp" line="+176"/>
        <source>正在确认...</source>
        <translation>Confirming...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>已确认</source>
        <translation>Confirmed</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>未生效（设备仍为旧值，可能是用户名或密码错误）</source>
        <translation>Not applied (the device kept its old values; wrong user name or password?)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>设备未响应（可能正在重启，或在其他网段）</source>
        <translation>No answer from the device (restarting, or on another network?)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>设备 </source>
        <translation>Device </translation>
    </message>
</context>
<context>
    <name>DeviceWebPage</name>
    <message>
        <location filename="../app/ui/DeviceWebPage.cpp" line="+20"/>
        <source>无法启动浏览器，设备地址已复制到剪贴板：
</source>
        <translation>Could not start a browser; the device address was copied to the clipboard:
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>设备地址无效，无法打开：
</source>
        <translation>The device address is invalid and cannot be opened:
</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>ListPageTools</name>
    <message>
        <location filename="../app/ui/ListPageTools.cpp" line="+28"/>
        <source>设备列表.csv</source>
        <translation>devices.csv</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>导出...</source>
        <translation>Export</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>筛选</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location line="+115"/>
        <source>无法写入文件：</source>
        <translation>Cannot write the file: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>显示:%1</source>
        <translation>Shown: %1</translation>
    </message>
</context>
<context>
    <name>SkinMessageBox</name>
    <message>
        <location filename="../platform/skin/SkinMessageBox.cpp" line="+57"/>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
